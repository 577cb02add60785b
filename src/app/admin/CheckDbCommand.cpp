#include "AdminCommand.h"
#include "AdminConnection.h"
#include "AdminOutput.h"
#include "data/Database.h"
#include "data/SchemaCheck.h"
#include "data/SchemaUpgrade.h"

int RunCheckDb(const TAdminArgs& args) {
    TDatabase db(QStringLiteral("lumora_admin"));
    if (!ConnectAdminDatabase(db, args.Positional.value(0)))
        return 1;
    int version = 0;
    QStringList differences;
    try {
        version = ReadSchemaVersion(db);
        differences = CheckSchema(db);
    } catch (const EDatabaseError& e) {
        return Fail(e.Message());
    }
    const int current = CurrentSchemaVersion();
    PrintOut(QStringLiteral("Schema version %1 (this program's: %2).").arg(version).arg(current));
    if (version > current)
        return Fail(
            QStringLiteral("The database was made or upgraded by a newer build; this "
                           "program refuses it."));
    if (version < current)
        PrintOut(QStringLiteral("The next connection of the program or of a command that works "
                                "on the data brings it up to version %1.")
                     .arg(current));
    if (!differences.isEmpty()) {
        for (const QString& d : differences)
            PrintOut(d);
        return Fail(QStringLiteral("%1 difference(s) from the expected tables and columns.")
                        .arg(differences.size()));
    }
    PrintOut(QStringLiteral("The database has every table and column the program expects."));
    // An earlier version has no running balance yet: the upgrade makes it from the documents.
    if (version < current)
        return 0;
    return CheckStockBalance(db, false);
}
