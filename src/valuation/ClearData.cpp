/*
 * Empties the document tables, and for the wider scope the reference tables as well, by running
 * one delete statement per table. ClearData locks the same tables the statements name and runs the
 * deletes and StockBalance::Rebuild inside one database transaction.
 */
#include "valuation/ClearData.h"

#include "data/Database.h"
#include "data/StockBalance.h"

namespace {

// Each line table (the dl name) comes before its head table, and ClearDataStatements keeps this
// order.
const char* const DocumentTables[] = {"carrydl", "carry",  "putindl", "putin",      "takeoutdl",
                                      "takeout", "movedl", "move",    "regulatedl", "regulate"};
const char* const MasterTables[] = {"employee", "department", "supplier", "client",
                                    "ware",     "warehouse",  "wareclass"};

QStringList Tables(TClearScope scope) {
    QStringList tables;
    for (const char* t : DocumentTables)
        tables << QString::fromLatin1(t);
    if (scope == TClearScope::DocumentsAndMaster)
        for (const char* t : MasterTables)
            tables << QString::fromLatin1(t);
    return tables;
}

}  // namespace

QStringList ClearDataStatements(TClearScope scope) {
    QStringList statements;
    for (const QString& table : Tables(scope))
        statements << QStringLiteral("delete from ") + table;
    return statements;
}

void ClearData(TDatabase& db, TClearScope scope) {
    db.InTrans([&] {
        // Writers on other workstations wait until the tables are empty.
        db.LockTables(Tables(scope));
        for (const QString& sql : ClearDataStatements(scope))
            db.ExecSql(sql);
        // The rebuild runs after the deletes and inside the same transaction.
        StockBalance::Rebuild(db);
        return true;
    });
}
