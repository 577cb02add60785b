/*
 * Finds and runs the PostgreSQL client tools against the server of the open connection. ToolPath
 * asks the server for its major version and picks a tool under the versioned bin directories: the
 * same version, else the newest installed if it is newer, else the one on PATH. Run builds the
 * host, port and user arguments, passes the password and fixed settings through the environment,
 * runs the chosen program to its end and returns its standard error as the message. Each Run
 * queries the server version again through ToolPath.
 */
#include "maintenance/PgClientTools.h"

#include <QDir>
#include <QFileInfo>
#include <QProcess>
#include <QProcessEnvironment>
#include <QSqlDatabase>
#include <QSqlQuery>
#include <QStandardPaths>
#include <algorithm>

#include "data/Database.h"

namespace {

// Where Debian installs each major version of the client tools.
constexpr const char* VersionedBinRoot = "/usr/lib/postgresql";

int ServerMajorVersion(TDatabase& db) {
    QSqlQuery q = db.NewQuery();
    db.RunQuery(q, QStringLiteral("show server_version_num"), {}, {}, true);
    // server_version_num divided by 10000 gives the major version, e.g. 160004 gives 16; no row
    // gives 0.
    return q.next() ? q.value(0).toInt() / 10000 : 0;
}

}  // namespace

namespace PgClientTools {

QString ToolPath(TDatabase& db, const QString& tool) {
    const int server = ServerMajorVersion(db);
    QList<int> versions;
    const QDir root(QString::fromLatin1(VersionedBinRoot));
    // Only directories whose names are whole numbers and hold an executable bin/<tool> are
    // counted.
    for (const QString& entry : root.entryList(QDir::Dirs | QDir::NoDotAndDotDot)) {
        bool number = false;
        const int v = entry.toInt(&number);
        if (number &&
            QFileInfo(root.filePath(entry + QStringLiteral("/bin/") + tool)).isExecutable())
            versions << v;
    }
    std::sort(versions.begin(), versions.end());
    int chosen = 0;
    // Example: 13 and 16 installed, server 15: no match, 16 is newer, so 16. Server 17: newest is
    // older, so PATH. Server 0: the newest installed is chosen.
    if (versions.contains(server))
        chosen = server;
    else if (!versions.isEmpty() && versions.last() > server)
        chosen = versions.last();
    if (chosen > 0)
        return root.filePath(QString::number(chosen) + QStringLiteral("/bin/") + tool);
    const QString onPath = QStandardPaths::findExecutable(tool);
    // A tool found nowhere is returned by bare name, so QProcess reports that it cannot start.
    return onPath.isEmpty() ? tool : onPath;
}

bool Run(TDatabase& db, const QString& tool, const QStringList& arguments, QString* output,
         QString* error) {
    const QSqlDatabase connection = db.Db();
    // A port of 0 or below falls back to 5432.
    QStringList args{QStringLiteral("--host"), connection.hostName(), QStringLiteral("--port"),
                     QString::number(connection.port() > 0 ? connection.port() : 5432),
                     QStringLiteral("--no-password")};
    if (!connection.userName().isEmpty())
        args << QStringLiteral("--username") << connection.userName();
    args << arguments;

    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert(QStringLiteral("PGPASSWORD"), connection.password());
    env.insert(QStringLiteral("PGCONNECT_TIMEOUT"), QStringLiteral("120"));
    // LC_MESSAGES=C keeps the tool's error text untranslated in what Run returns.
    env.insert(QStringLiteral("LC_MESSAGES"), QStringLiteral("C"));
    QProcess process;
    process.setProcessEnvironment(env);
    process.start(ToolPath(db, tool), args);
    if (!process.waitForStarted()) {
        if (error)
            *error = QStringLiteral("%1: %2").arg(tool, process.errorString());
        return false;
    }
    // Closing stdin gives a tool that reads input an end of file instead of a wait.
    process.closeWriteChannel();
    // -1 waits without a time limit.
    process.waitForFinished(-1);
    if (output)
        *output = QString::fromLocal8Bit(process.readAllStandardOutput());
    const QString messages = QString::fromLocal8Bit(process.readAllStandardError()).trimmed();
    // A crash counts as failure whatever the exit code.
    const bool ok = process.exitStatus() == QProcess::NormalExit && process.exitCode() == 0;
    if (!ok && error)
        *error = messages.isEmpty() ? QStringLiteral("%1 failed").arg(tool) : messages;
    return ok;
}

}  // namespace PgClientTools
