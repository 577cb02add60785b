/*
 * Brings the program to a usable database at start. ConnectDatabase first makes sure the default
 * file exists when the settings ask for it, then connects with the configured string and lets
 * PrepareSchema judge the schema. Every failure goes through the dialog. Its answers decide
 * whether to retry with new settings, create the tables and check again, or give up.
 */
#include "shell/ConnectionLoop.h"

#include <QCoreApplication>
#include <QFile>
#include <QFileInfo>

#include "data/ConnectionString.h"
#include "data/Database.h"
#include "data/DatabaseCreator.h"
#include "data/Prompt.h"
#include "data/SchemaReadiness.h"
#include "shell/Configer.h"
#include "shell/ProgramFolder.h"

bool EnsureDefaultDatabase(const QString& path, QString* error) {
    // An existing file is returned as is, even if it is not a usable database; the schema check in
    // ConnectDatabase deals with that case.
    if (QFileInfo::exists(path))
        return true;
    bool created = false;
    {
        // The block ends fresh before the file is removed below.
        TDatabase fresh(QStringLiteral("lumora_new_default"));
        fresh.SetCreateIfMissing(true);
        QString why;
        if (fresh.TryConnect(ConnStr::SQLite(path), &why)) {
            try {
                // The true argument asks for the demo company as well.
                created = DatabaseCreator::Create(fresh, true, &why);
            } catch (const EDatabaseError& e) {
                why = e.Message();
            }
        }
        if (!created && error)
            *error = why;
    }
    // A half-made file would be taken for a database at the next start.
    if (!created)
        QFile::remove(path);
    return created;
}

namespace {

// Creates the tables in the connected, empty database; says why when it cannot.
void CreateTables(TDatabase& db, bool withDemo) {
    QString error;
    bool created = false;
    try {
        created = DatabaseCreator::Create(db, withDemo, &error);
    } catch (const EDatabaseError& e) {
        error = e.Message();
    }
    if (!created)
        ShowInfo(QStringLiteral("建立数据表时失败,提示如下:\r\n%1").arg(error));
}

}  // namespace

bool ConnectDatabase(TDatabase& db, TConnectionDialog& dialog) {
    for (;;) {
        TConfiger& configer = dialog.Configer();
        bool ready = true;
        if (configer.UsesDefaultDatabase()) {
            QString error;
            ready = EnsureDefaultDatabase(DefaultDatabasePath(), &error);
            if (!ready)
                ShowInfo(QStringLiteral("创建数据库文件时失败,提示如下:\r\n%1").arg(error));
        }
        if (ready && db.Connect(configer.GetConnectionString())) {
            // Checked again after the tables were created, until usable or given up.
            for (;;) {
                const TSchemaReadiness schema = PrepareSchema(db);
                if (schema.Ready) {
                    if (!schema.Notice.isEmpty())
                        ShowInfo(schema.Notice);
                    return true;
                }
                const TSchemaAnswer answer =
                    dialog.ExecuteSchemaProblem(schema.Problem, schema.CanCreate);
                if (answer != TSchemaAnswer::CreateEmpty && answer != TSchemaAnswer::CreateDemo) {
                    db.SetConnected(false);
                    if (answer == TSchemaAnswer::Cancel)
                        return false;
                    // Any other answer (new settings) leaves the inner loop; the outer loop then
                    // reads the settings again and reconnects.
                    break;
                }
                // After the tables are created, whether or not that succeeded, the schema is
                // checked again.
                CreateTables(db, answer == TSchemaAnswer::CreateDemo);
            }
        } else if (!dialog.Execute()) {
            break;
        }
        QCoreApplication::processEvents();
    }
    return db.Connected();
}
