#include "AdminCommand.h"
#include "AdminConnection.h"
#include "AdminOutput.h"
#include "data/Database.h"
#include "maintenance/DatabaseBackup.h"
#include "valuation/ClearData.h"

int RunBackup(const TAdminArgs& args) {
    TDatabase db(QStringLiteral("lumora_admin"));
    if (!ConnectAdminDatabase(db, args.Positional.value(0)))
        return 1;
    const QString file = args.Positional.value(1);
    QString error;
    if (!BackupTo(db, file, &error))
        return Fail(error);
    PrintOut(QStringLiteral("Backed up the database to %1.").arg(file));
    return 0;
}

int RunRestore(const TAdminArgs& args) {
    TDatabase db(QStringLiteral("lumora_admin"));
    if (!ConnectAdminDatabase(db, args.Positional.value(0)))
        return 1;
    const QString file = args.Positional.value(1);
    QString error;
    if (!RestoreFrom(db, file, &error))
        return Fail(error);
    PrintOut(db.IsServer() ? QStringLiteral("Restored the database from %1.").arg(file)
                           : QStringLiteral("Restored the database from %1; the replaced "
                                            "database is kept as %2.")
                                 .arg(file, BeforeRestoreFile(db.GetDataSource())));
    return 0;
}

int RunClearData(const TAdminArgs& args) {
    const QString scopeName = args.Options.value(QStringLiteral("scope"));
    TClearScope scope;
    if (scopeName == QLatin1String("documents"))
        scope = TClearScope::Documents;
    else if (scopeName == QLatin1String("all"))
        scope = TClearScope::DocumentsAndMaster;
    else
        return Fail(
            QStringLiteral("clear-data: --scope is documents or all, not %1").arg(scopeName));
    if (!args.Flags.contains(QStringLiteral("yes")))
        return Fail(
            QStringLiteral("clear-data deletes data that cannot be brought back without a "
                           "backup; add --yes to go ahead."));
    TDatabase db(QStringLiteral("lumora_admin"));
    if (!ConnectAdminDatabase(db, args.Positional.value(0)))
        return 1;
    try {
        ClearData(db, scope);
    } catch (const EDatabaseError& e) {
        return Fail(QStringLiteral("Nothing was deleted: %1").arg(e.Message()));
    }
    PrintOut(scope == TClearScope::Documents
                 ? QStringLiteral("Deleted every document and the carry-over balances.")
                 : QStringLiteral("Deleted every document, the carry-over balances and the "
                                  "reference data."));
    return 0;
}
