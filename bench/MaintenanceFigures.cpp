/*
 * Times a backup and a restore of a benchmark database, each the median of `runs`, and a plain
 * file copy beside the backup when the database is not on a server. Both steps share one backup
 * file in a temporary directory, so the restore replays what the backup wrote. The restore works
 * on a scratch copy from `databases`, which is removed at the end, so `url` keeps its content.
 */
#include "MaintenanceFigures.h"

#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>

#include "BenchConnection.h"
#include "BenchDatabases.h"
#include "BenchTimer.h"
#include "data/Database.h"
#include "maintenance/DatabaseBackup.h"

namespace MaintenanceFigures {

TFigures Measure(const QString& url, TBenchDatabases& databases, int runs) {
    TFigures f;
    QTemporaryDir dir;
    const QString backup = dir.filePath(QStringLiteral("bench.bak"));
    {
        TDatabase db(QStringLiteral("lumora_bench_backup"));
        if (!BenchConnection::Connect(db, url, false, &f.Error))
            return f;
        bool ok = true;
        f.BackupMs = MedianMs(runs, [&] { ok = BackupTo(db, backup, &f.Error) && ok; });
        if (!ok)
            return f;
        if (!db.IsServer()) {
            const QString copy = dir.filePath(QStringLiteral("plain.copy"));
            f.CopyMs = MedianMs(runs, [&] {
                // QFile::copy does not overwrite an existing file, so each run first removes the
                // previous run's copy.
                QFile::remove(copy);
                QFile::copy(db.GetDataSource(), copy);
            });
        }
    }
    const QString scratch = databases.Copy(url, &f.Error);
    if (scratch.isEmpty())
        return f;
    {
        TDatabase db(QStringLiteral("lumora_bench_restore"));
        if (BenchConnection::Connect(db, scratch, false, &f.Error)) {
            bool ok = true;
            f.RestoreMs = MedianMs(runs, [&] {
                // Removed before each run and again after the last, so every run starts without
                // this file and none is left behind.
                if (!db.IsServer())
                    QFile::remove(BeforeRestoreFile(db.GetDataSource()));
                ok = RestoreFrom(db, backup, &f.Error) && ok;
            });
            if (!ok)
                f.RestoreMs = -1;
            if (!db.IsServer())
                QFile::remove(BeforeRestoreFile(db.GetDataSource()));
        }
    }
    databases.Remove(scratch);
    return f;
}

}  // namespace MaintenanceFigures
