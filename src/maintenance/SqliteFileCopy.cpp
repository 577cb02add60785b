#include "maintenance/SqliteFileCopy.h"

#include <fcntl.h>
#include <sqlite3.h>
#include <unistd.h>
#include <QFile>

namespace {

constexpr int BusyWaitMs = 30000;

// A connection of the SQLite library, closed with its object.
class TSqliteHandle {
public:
    TSqliteHandle(const QString& fileName, int flags) {
        rc_ = sqlite3_open_v2(QFile::encodeName(fileName).constData(), &db_, flags, nullptr);
        if (db_)
            sqlite3_busy_timeout(db_, BusyWaitMs);
    }
    ~TSqliteHandle() { sqlite3_close_v2(db_); }
    TSqliteHandle(const TSqliteHandle&) = delete;
    TSqliteHandle& operator=(const TSqliteHandle&) = delete;

    bool Ok() const { return rc_ == SQLITE_OK; }
    sqlite3* Db() const { return db_; }
    QString Message() const {
        return db_ ? QString::fromUtf8(sqlite3_errmsg(db_)) : QStringLiteral("out of memory");
    }

private:
    sqlite3* db_ = nullptr;
    int rc_ = SQLITE_OK;
};

bool FlushFile(const QString& fileName) {
    const int fd = ::open(QFile::encodeName(fileName).constData(), O_RDONLY);
    if (fd < 0)
        return false;
    const bool ok = ::fsync(fd) == 0;
    ::close(fd);
    return ok;
}

}  // namespace

namespace SqliteFile {

bool OnlineCopy(const QString& from, const QString& to, QString* error) {
    auto fail = [error](const QString& why) {
        if (error)
            *error = why;
        return false;
    };
    bool copied = false;
    {
        // Read-only: a missing source must not be created, and the copy never writes it.
        TSqliteHandle source(from, SQLITE_OPEN_READONLY);
        if (!source.Ok())
            return fail(source.Message());
        TSqliteHandle target(to, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE);
        if (!target.Ok())
            return fail(target.Message());
        // The target is a new file the caller renames into place only when it is complete,
        // so it needs no journal and no syncing page by page.
        sqlite3_exec(target.Db(), "PRAGMA journal_mode=OFF; PRAGMA synchronous=OFF", nullptr,
                     nullptr, nullptr);
        sqlite3_backup* backup = sqlite3_backup_init(target.Db(), "main", source.Db(), "main");
        if (!backup)
            return fail(target.Message());
        // All pages in one step: the source stays read-locked for the whole copy, so the copy
        // is one consistent state. A writer holding the lock at the start is waited for.
        int rc = SQLITE_OK;
        for (int waited = 0; waited <= BusyWaitMs; waited += 20) {
            rc = sqlite3_backup_step(backup, -1);
            if (rc != SQLITE_BUSY && rc != SQLITE_LOCKED)
                break;
            sqlite3_sleep(20);
        }
        sqlite3_backup_finish(backup);
        if (rc != SQLITE_DONE)
            return fail(QString::fromUtf8(sqlite3_errstr(rc)) +
                        (sqlite3_errcode(target.Db()) != SQLITE_OK
                             ? QStringLiteral(": ") + target.Message()
                             : QString()));
        copied = true;
    }
    if (copied && !FlushFile(to))
        return fail(QStringLiteral("cannot flush %1 to disk").arg(to));
    return copied;
}

QStringList IntegrityProblems(const QString& fileName) {
    TSqliteHandle db(fileName, SQLITE_OPEN_READONLY);
    if (!db.Ok())
        return {db.Message()};
    sqlite3_stmt* st = nullptr;
    if (sqlite3_prepare_v2(db.Db(), "PRAGMA integrity_check", -1, &st, nullptr) != SQLITE_OK)
        return {db.Message()};
    QStringList problems;
    int rc;
    while ((rc = sqlite3_step(st)) == SQLITE_ROW) {
        const QString line =
            QString::fromUtf8(reinterpret_cast<const char*>(sqlite3_column_text(st, 0)));
        if (line != QLatin1String("ok"))
            problems << line;
    }
    if (rc != SQLITE_DONE)
        problems << db.Message();
    sqlite3_finalize(st);
    return problems;
}

}  // namespace SqliteFile
