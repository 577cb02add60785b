#pragma once

#include <QString>
#include <QStringList>

class TDatabase;

// pg_dump, pg_restore and psql run against the database a connection is open on, with the
// connection's own server, port, user and database; the password goes through the
// environment (PGPASSWORD), never on a command line other users can read.
namespace PgClientTools {

// The program of the client tools (pg_dump, pg_restore, psql) that matches the server: the
// installed version of the server's major version, else the newest installed one (newer
// tools read older servers), else the one on PATH.
QString ToolPath(TDatabase& db, const QString& tool);

// Runs a tool with the connection's parameters before `arguments`; waits for it to end.
// False, with the tool's own error output in *error, when it cannot start or fails.
bool Run(TDatabase& db, const QString& tool, const QStringList& arguments, QString* output,
         QString* error);

}  // namespace PgClientTools
