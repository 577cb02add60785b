#pragma once

#include <QString>

class TDatabase;

// Benchmark databases are named like the command-line tool's: sqlite:PATH or
// postgresql://USER:PASSWORD@HOST:PORT/DBNAME.
namespace BenchConnection {

// Connects db to the database a CONNECTION names; with create, a missing SQLite file is made.
bool Connect(TDatabase& db, const QString& url, bool create, QString* error);

// The address of database `name` on the server of a PostgreSQL address.
QString WithDatabase(const QString& serverUrl, const QString& name);

// Whether database `name` exists on the server of serverUrl.
bool ServerDatabaseExists(const QString& serverUrl, const QString& name, QString* error);
// Creates database `name` on that server, dropping one of that name first; with a template,
// as a copy of that database. Returns its address, empty on failure.
QString CreateServerDatabase(const QString& serverUrl, const QString& name,
                             const QString& templateName, QString* error);
bool RenameServerDatabase(const QString& serverUrl, const QString& from, const QString& to,
                          QString* error);
bool DropServerDatabase(const QString& serverUrl, const QString& name, QString* error);

}  // namespace BenchConnection
