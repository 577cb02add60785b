#pragma once

#include <QString>

class TBenchDatabases;

// The time of a backup and of a restore of a generated database, each beside a plain copy of
// the database file (SQLite), or in seconds (PostgreSQL, where the file is pg_dump's archive).
namespace MaintenanceFigures {

struct TFigures {
    double BackupMs = -1;
    double RestoreMs = -1;
    double CopyMs = -1;  // SQLite: the plain file copy of the database
    QString Error;
};

// `url` is left as it was: the restore runs on a copy of it.
TFigures Measure(const QString& url, TBenchDatabases& databases, int runs);

}  // namespace MaintenanceFigures
