/*
 * Opens the database that an admin command names as a URL and reports each problem on stderr.
 * ConnectAdminDatabase turns the URL into a connection string and connects, and may create a
 * missing SQLite file. ConnectWorkingDatabase adds the schema preparation that commands working on
 * data need first.
 */
#include "AdminConnection.h"

#include <QFileInfo>

#include "AdminOutput.h"
#include "data/ConnectionString.h"
#include "data/Database.h"
#include "data/SchemaReadiness.h"

bool ConnectAdminDatabase(TDatabase& db, const QString& connection, bool createFile,
                          bool* createdFile) {
    // Cleared first, so every early return leaves false.
    if (createdFile)
        *createdFile = false;
    QString error;
    const QString cs = ConnStr::FromUrl(connection, &error);
    if (cs.isEmpty()) {
        PrintErr(error);
        return false;
    }
    const bool sqlite =
        ConnStr::Value(cs, QStringLiteral("Provider")) == QLatin1String(ConnStr::SQLiteProvider);
    // Checked before connecting, because a connection that may create the file would make it
    // exist.
    const bool existed =
        sqlite && QFileInfo::exists(ConnStr::Value(cs, QStringLiteral("Data Source")));
    // A server database is never created here, whatever createFile says.
    db.SetCreateIfMissing(sqlite && createFile);
    // A failed connection shows its message through the prompter, on stderr.
    if (!db.Connect(cs))
        return false;
    // Set only after a successful connection: a new SQLite file that did not exist before.
    if (createdFile)
        *createdFile = sqlite && !existed;
    return true;
}

bool ConnectWorkingDatabase(TDatabase& db, const QString& connection) {
    if (!ConnectAdminDatabase(db, connection))
        return false;
    // A notice is printed even when the schema is ready; a problem is printed only when it is not.
    const TSchemaReadiness schema = PrepareSchema(db);
    if (!schema.Notice.isEmpty())
        PrintErr(schema.Notice);
    if (!schema.Ready)
        PrintErr(schema.Problem);
    return schema.Ready;
}

QString AdminDatabaseFile(const TDatabase& db) {
    // Empty for a server database, which has no local file to name.
    return db.IsServer() ? QString() : db.GetDataSource();
}
