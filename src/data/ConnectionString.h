#pragma once

#include <QString>

// Connection strings keep the key=value; form of the configuration file. The Provider value
// names the back end: "SQLite" for the embedded file, "PostgreSQL" for the shared server.
namespace ConnStr {

inline constexpr const char* SQLiteProvider = "SQLite";
inline constexpr const char* PostgreSQLProvider = "PostgreSQL";
inline constexpr const char* PortKey = "Port";

// The value of a key: the connection string is read as "key=value;" pairs and the value of the
// first pair whose key (without surrounding blanks, any letter case) is the key is returned.
// A key that only occurs inside another pair's value is not found; a pair without its closing
// ";" reads as empty.
QString Value(const QString& connectionString, const QString& key);

// The embedded database at the given file path.
QString SQLite(const QString& filePath);
// A PostgreSQL database; port 0 leaves the port to the server alias (default 5432).
// Port is a key of its own, read with Value(cs, PortKey).
QString PostgreSQL(const QString& host, int port, const QString& database, const QString& user,
                   const QString& password);

// The command-line forms sqlite:PATH and postgresql://USER:PASSWORD@HOST:PORT/DBNAME (user,
// password and port optional) as a connection string; empty and *error set when malformed.
QString FromUrl(const QString& url, QString* error);

}  // namespace ConnStr
