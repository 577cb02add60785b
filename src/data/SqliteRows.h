#pragma once

#include <memory>

#include "data/Database.h"
#include "data/NativeRows.h"

struct sqlite3;

// The rows of a select on an SQLite connection, read through sqlite3 itself. The parameters
// are bound as Qt's SQLite driver binds them (values already in their bound form). nullptr
// when the text holds more than one statement or a placeholder without a name: QSqlQuery
// then runs it. Throws EDatabaseError ("message\r\n" + shownSql) when preparing fails.
std::unique_ptr<TNativeRows> OpenSqliteRows(sqlite3* db, const QString& sql,
                                            const QString& shownSql, const TDBParameters& params);
