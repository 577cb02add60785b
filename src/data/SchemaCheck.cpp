/*
 * Reads each table's columns from the database catalog, marks the ones the database fills itself,
 * and compares them with the expected schema. TableNames lists table names only. CheckSchema reads
 * columns by back end, matches each expected column without regard to case, and turns every gap
 * into a message. It skips a table that a later schema version adds while the database is older.
 */
#include "data/SchemaCheck.h"

#include <QHash>
#include <QSqlQuery>

#include "data/Database.h"
#include "data/SchemaDescription.h"
#include "data/SchemaUpgrade.h"

namespace {

struct TActualColumn {
    QString Name;
    QString DeclaredType;
    bool Generated = false;  // the database fills it on insert
};

using TActualTables = QHash<QString, QList<TActualColumn>>;  // by lower-case table name

TActualTables ReadSQLite(TDatabase& db) {
    QSqlQuery q = db.NewQuery();
    db.RunQuery(q,
                QStringLiteral("select m.name, p.name, p.type, p.pk from sqlite_master m join "
                               "pragma_table_info(m.name) p where m.type='table'"),
                {}, {}, true);
    TActualTables tables;
    QHash<QString, int> keyColumns;
    QHash<QString, QString> integerKey;  // the table's INTEGER key column, if any
    while (q.next()) {
        const QString table = q.value(0).toString().toLower();
        TActualColumn c{q.value(1).toString(), q.value(2).toString()};
        if (q.value(3).toInt() > 0) {
            ++keyColumns[table];
            // Only a key column declared INTEGER, in any case, counts, so an INT key column is
            // never marked generated.
            if (c.DeclaredType.compare(QLatin1String("INTEGER"), Qt::CaseInsensitive) == 0)
                integerKey[table] = c.Name;
        }
        tables[table].append(c);
    }
    // A lone INTEGER PRIMARY KEY is the row id, which SQLite assigns when none is given.
    for (auto it = integerKey.cbegin(); it != integerKey.cend(); ++it) {
        // A compound key counts 2 or more and marks nothing, even when one column is INTEGER; a
        // single INTEGER key is marked.
        if (keyColumns.value(it.key()) != 1)
            continue;
        for (TActualColumn& c : tables[it.key()])
            if (c.Name == it.value())
                c.Generated = true;
    }
    return tables;
}

TActualTables ReadPostgreSQL(TDatabase& db) {
    QSqlQuery q = db.NewQuery();
    db.RunQuery(q,
                QStringLiteral("select table_name, column_name, data_type, is_identity, "
                               "column_default from information_schema.columns where "
                               "table_schema=current_schema()"),
                {}, {}, true);
    TActualTables tables;
    while (q.next()) {
        TActualColumn c{q.value(1).toString(), q.value(2).toString()};
        // An identity column, or one whose default calls nextval as a serial column's does, counts
        // as generated.
        c.Generated = q.value(3).toString() == QLatin1String("YES") ||
                      q.value(4).toString().startsWith(QLatin1String("nextval("));
        // Table names are keyed in lower case; column names keep their case and FindColumn matches
        // them.
        tables[q.value(0).toString().toLower()].append(c);
    }
    return tables;
}

// Linear, case-insensitive search; the result points into the caller's list and is valid only
// while that list is.
const TActualColumn* FindColumn(const QList<TActualColumn>& columns, const QString& name) {
    for (const TActualColumn& c : columns)
        if (c.Name.compare(name, Qt::CaseInsensitive) == 0)
            return &c;
    return nullptr;
}

}  // namespace

QSet<QString> TableNames(TDatabase& db) {
    // SQLite's internal tables start with sqlite_, the seven characters that substr compares.
    const QString sql = db.IsServer() ? QStringLiteral(
                                            "select table_name from information_schema.tables "
                                            "where table_schema=current_schema() and "
                                            "table_type='BASE TABLE'")
                                      : QStringLiteral(
                                            "select name from sqlite_master where type='table' "
                                            "and substr(name, 1, 7)<>'sqlite_'");
    QSqlQuery q = db.NewQuery();
    db.RunQuery(q, sql, {}, {}, true);
    QSet<QString> names;
    while (q.next())
        names.insert(q.value(0).toString().toLower());
    return names;
}

QStringList CheckSchema(TDatabase& db) {
    const TActualTables actual = db.IsServer() ? ReadPostgreSQL(db) : ReadSQLite(db);
    QStringList differences;
    // Zero means not yet read; the first missing table added after the baseline triggers the read.
    int version = 0;  // read when a table is missing
    for (const TTableDesc& table : Schema::ExpectedTables()) {
        const auto found = actual.constFind(table.Name.toLower());
        if (found == actual.cend()) {
            // Example: a table with Since 5 is missing from a database at version 4. If 5 exceeds
            // BaselineSchemaVersion, it is skipped, because the upgrade adds it. At version 5 or
            // later, or for a baseline table, it is reported missing.
            if (table.Since > BaselineSchemaVersion && version == 0)
                version = ReadSchemaVersion(db);
            // The upgrade at the next connection adds it.
            if (table.Since > BaselineSchemaVersion && version < table.Since)
                continue;
            differences << QStringLiteral("缺少表 %1").arg(table.Name);
            continue;
        }
        for (const TColumnDesc& expected : table.Columns) {
            const TActualColumn* column = FindColumn(*found, expected.Name);
            const QString name = table.Name + QLatin1Char('.') + expected.Name;
            if (!column) {
                differences << QStringLiteral("表 %1 缺少列 %2").arg(table.Name, expected.Name);
                continue;
            }
            // The declared type is mapped first. An unmapped type, a mismatch and an ungenerated
            // counter are tested in that order, giving at most one message per column.
            const auto type = Schema::LogicalTypeOf(db.Backend(), column->DeclaredType);
            if (!type) {
                differences << QStringLiteral("列 %1 的类型 %2 不能用作%3")
                                   .arg(name, column->DeclaredType,
                                        Schema::TypeName(expected.Type));
            } else if (!Schema::TypesMatch(expected.Type, *type)) {
                differences << QStringLiteral("列 %1 的类型 %2 是%3, 应为%4")
                                   .arg(name, column->DeclaredType, Schema::TypeName(*type),
                                        Schema::TypeName(expected.Type));
            } else if (expected.Type == TLogicalType::Counter && !column->Generated) {
                differences << QStringLiteral("列 %1 应为由数据库生成的自动编号").arg(name);
            }
        }
    }
    return differences;
}
