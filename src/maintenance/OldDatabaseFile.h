#pragma once

#include <QString>
#include <memory>

class TDatabase;

// An old database file of this program made readable to the statements of an upgrade script
// as the schema named by the file's full path ("path".table), for as long as the object lives.
// SQLite attaches the file; PostgreSQL, which cannot read the file itself, gets a schema of
// that name holding a copy of the file's tables (dropped again at the end). Made before the
// script's transaction begins: SQLite cannot attach inside one. Throws EDatabaseError when
// the file cannot be read.
class TOldDatabaseFile {
public:
    virtual ~TOldDatabaseFile() = default;
    static std::unique_ptr<TOldDatabaseFile> Open(TDatabase& db, const QString& path);
};

// The schema name of a path as an SQL identifier: in double quotes, inner quotes doubled.
QString QuotedIdentifier(const QString& name);
