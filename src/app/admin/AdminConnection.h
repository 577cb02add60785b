#pragma once

#include <QString>

class TDatabase;

// Connects db to the database a CONNECTION argument names (sqlite:PATH or
// postgresql://USER:PASSWORD@HOST:PORT/DBNAME). With createFile an SQLite file that does not
// exist yet is created, and *createdFile tells whether that happened. On failure the reason
// is on stderr and the result is false.
bool ConnectAdminDatabase(TDatabase& db, const QString& connection, bool createFile = false,
                          bool* createdFile = nullptr);

// Connects db like ConnectAdminDatabase to a database the commands work on: an older schema is
// brought up to date first (what it did is told on stderr); a database the program cannot use
// is refused with the reason on stderr.
bool ConnectWorkingDatabase(TDatabase& db, const QString& connection);

// The SQLite file of a connected database, empty for a server database.
QString AdminDatabaseFile(const TDatabase& db);
