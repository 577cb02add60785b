#pragma once

#include <memory>

#include "data/Database.h"
#include "data/NativeRows.h"

struct pg_conn;

// The rows of a select on a PostgreSQL connection, read through libpq from a binary cursor in
// batches, so a large result never sits in memory whole. Outside a transaction the cursor
// gets one of its own. nullptr when the statement is not a plain select, when a command is
// still running on the connection, or when the result has a column type that is read
// differently here than by Qt's driver: QSqlQuery then runs it. Throws EDatabaseError
// ("message\r\n" + shownSql) when the statement fails.
std::unique_ptr<TNativeRows> OpenPgRows(pg_conn* connection, const QString& sql,
                                        const QString& shownSql);
