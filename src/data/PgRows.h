#pragma once

#include <memory>

#include "data/Database.h"
#include "data/NativeRows.h"

struct pg_conn;

// The rows of a select on a PostgreSQL connection, read through libpq as a binary copy
// (COPY (select) TO STDOUT): the server sends row after row while they are stored, and a large
// result never sits in memory whole. nullptr when the text is not one plain select, when a
// command is still running on the connection, or when the result has a column type that is
// read differently here than by Qt's driver: QSqlQuery then runs it. Throws EDatabaseError
// ("message\r\n" + shownSql) when the statement fails.
std::unique_ptr<TNativeRows> OpenPgRows(pg_conn* connection, const QString& sql,
                                        const QString& shownSql);
