#include "maintenance/DatabaseBackup.h"

#include <unistd.h>
#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>
#include <QSet>
#include <QTemporaryDir>
#include <cerrno>
#include <cstdio>
#include <cstring>

#include "data/ConnectionString.h"
#include "data/Database.h"
#include "data/Prompt.h"
#include "data/SchemaCheck.h"
#include "data/SchemaDescription.h"
#include "data/SchemaUpgrade.h"
#include "maintenance/PgClientTools.h"
#include "maintenance/SqliteFileCopy.h"

namespace {

bool Fail(QString* error, const char* text, const QString& why) {
    if (error)
        *error =
            QString::fromUtf8(text) + (why.isEmpty() ? QString() : QStringLiteral("\r\n") + why);
    return false;
}

// Replaces `to` with `from` in one step (both in one folder).
bool RenameOver(const QString& from, const QString& to) {
    return std::rename(QFile::encodeName(from).constData(), QFile::encodeName(to).constData()) == 0;
}

// A part file beside the target that is renamed over it once it is complete: a failed backup
// never leaves a half-written file under the backup's name, nor destroys an older backup.
QString PartFile(const QString& target) {
    return target + QStringLiteral(".part");
}

// Why a copied SQLite file is no database of this program; empty when it is one.
QString SqliteFileProblem(const QString& fileName) {
    const QStringList problems = SqliteFile::IntegrityProblems(fileName);
    if (!problems.isEmpty())
        return QStringList(problems.mid(0, 5)).join(QStringLiteral("\r\n"));
    TDatabase check(QStringLiteral("lumora_restore_check"));
    QString why;
    if (!check.TryConnect(ConnStr::SQLite(fileName), &why))
        return why;
    try {
        const int version = ReadSchemaVersion(check);
        if (version > CurrentSchemaVersion())
            return QStringLiteral("备份的数据库结构版本 %1 比本程序能使用的版本 %2 新.")
                .arg(version)
                .arg(CurrentSchemaVersion());
        const QStringList differences = CheckSchema(check);
        return QStringList(differences.mid(0, 5)).join(QStringLiteral("\r\n"));
    } catch (const EDatabaseError& e) {
        return e.Message();
    }
}

bool SqliteBackup(TDatabase& db, const QString& fileName, QString* error) {
    const QString part = PartFile(fileName);
    QFile::remove(part);
    QString why;
    if (!SqliteFile::OnlineCopy(db.GetDataSource(), part, &why) || !RenameOver(part, fileName)) {
        QFile::remove(part);
        return Fail(error, BackupCopyFailedText, why);
    }
    return true;
}

bool SqliteRestore(TDatabase& db, const QString& fileName, QString* error) {
    const QString live = db.GetDataSource();
    const QString part = live + QStringLiteral(".restore");
    QFile::remove(part);
    if (!QFileInfo(fileName).isFile())
        return Fail(error, RestoreNotBackupText, fileName);
    QString why;
    if (!SqliteFile::OnlineCopy(fileName, part, &why)) {
        QFile::remove(part);
        return Fail(error, RestoreNotBackupText, why);
    }
    why = SqliteFileProblem(part);
    if (!why.isEmpty()) {
        QFile::remove(part);
        return Fail(error, RestoreNotBackupText, why);
    }
    // The replaced database stays beside it: a second name for the same file (or, where the
    // file system has no such names, an online copy of it).
    const QString before = BeforeRestoreFile(live);
    QFile::remove(before);
    if (::link(QFile::encodeName(live).constData(), QFile::encodeName(before).constData()) != 0 &&
        !SqliteFile::OnlineCopy(live, before, &why)) {
        QFile::remove(part);
        return Fail(error, RestoreCopyFailedText, why);
    }
    db.SetConnected(false);
    if (!RenameOver(part, live)) {
        QFile::remove(part);
        db.SetConnected(true);
        return Fail(error, RestoreCopyFailedText, QString::fromLocal8Bit(strerror(errno)));
    }
    try {
        db.SetConnected(true);
    } catch (const EDatabaseError& e) {
        // The checked copy does not open here: put the old database back.
        QFile::copy(before, part);
        RenameOver(part, live);
        db.SetConnected(true);
        return Fail(error, RestoreCopyFailedText, e.Message());
    }
    return true;
}

bool PgBackup(TDatabase& db, const QString& fileName, QString* error) {
    const QString part = PartFile(fileName);
    QFile::remove(part);
    QString why;
    const bool dumped =
        PgClientTools::Run(db, QStringLiteral("pg_dump"),
                           {QStringLiteral("--format=custom"), QStringLiteral("--file=") + part,
                            QStringLiteral("--dbname=") + db.Db().databaseName()},
                           nullptr, &why);
    if (!dumped || !RenameOver(part, fileName)) {
        QFile::remove(part);
        return Fail(error, BackupCopyFailedText, why);
    }
    return true;
}

// Why an archive is no backup of this program's database; empty when it is one: pg_restore
// must read it, and it must hold every table the program expects.
QString PgArchiveProblem(TDatabase& db, const QString& fileName, QString& listing) {
    QString why;
    if (!PgClientTools::Run(db, QStringLiteral("pg_restore"), {QStringLiteral("--list"), fileName},
                            &listing, &why))
        return why;
    QStringList missing;
    for (const TTableDesc& table : Schema::ExpectedTables()) {
        const QRegularExpression entry(
            QStringLiteral("\\sTABLE \\S+ %1\\s").arg(QRegularExpression::escape(table.Name)),
            QRegularExpression::CaseInsensitiveOption);
        // A backup of an earlier build lacks the tables later builds added; the upgrade after
        // the restore makes them.
        if (!listing.contains(entry) && table.Since == BaselineSchemaVersion)
            missing << table.Name;
    }
    if (missing.isEmpty())
        return QString();
    return QStringLiteral("缺少数据表: %1").arg(missing.join(QStringLiteral(", ")));
}

bool PgRestore(TDatabase& db, const QString& fileName, QString* error) {
    if (!QFileInfo(fileName).isFile())
        return Fail(error, RestoreNotBackupText, fileName);
    QString listing;
    const QString problem = PgArchiveProblem(db, fileName, listing);
    if (!problem.isEmpty())
        return Fail(error, RestoreNotBackupText, problem);
    // The archive becomes a script that runs after the program's tables are dropped, all in
    // one transaction: a backup of an earlier build lacks what later steps added (references,
    // tables), which would otherwise stay behind, keep the archive's tables from being replaced
    // and leave the replaced database's version stamp on the restored one. A failure anywhere
    // leaves the database as it was.
    QTemporaryDir work;
    const QString script = work.filePath(QStringLiteral("restore.sql"));
    const QString drops = work.filePath(QStringLiteral("drop.sql"));
    QString why;
    if (!work.isValid() ||
        !PgClientTools::Run(db, QStringLiteral("pg_restore"),
                            {QStringLiteral("--no-owner"), QStringLiteral("--no-privileges"),
                             QStringLiteral("--file=") + script, fileName},
                            nullptr, &why))
        return Fail(error, RestoreCopyFailedText, why);
    try {
        // The program's tables and the archive's; other tables of the schema stay.
        QSet<QString> ours{QStringLiteral("schemaversion")};
        for (const TTableDesc& table : Schema::ExpectedTables())
            ours.insert(table.Name.toLower());
        const QRegularExpression entry(QStringLiteral("\\sTABLE \\S+ (\\S+)\\s"));
        for (auto m = entry.globalMatch(listing); m.hasNext();)
            ours.insert(m.next().captured(1).toLower());
        QStringList tables = TableNames(db).intersect(ours).values();
        QFile f(drops);
        if (!f.open(QIODevice::WriteOnly))
            return Fail(error, RestoreCopyFailedText, f.errorString());
        if (!tables.isEmpty())
            f.write(QStringLiteral("drop table if exists %1 cascade;\n")
                        .arg(tables.join(QStringLiteral(", ")))
                        .toUtf8());
    } catch (const EDatabaseError& e) {
        return Fail(error, RestoreCopyFailedText, e.Message());
    }
    // Outside a transaction our own connection holds no lock; other workstations' sessions
    // are waited for by the restore's locks.
    const bool restored =
        PgClientTools::Run(db, QStringLiteral("psql"),
                           {QStringLiteral("--single-transaction"), QStringLiteral("--quiet"),
                            QStringLiteral("--set=ON_ERROR_STOP=1"),
                            QStringLiteral("--dbname=") + db.Db().databaseName(),
                            QStringLiteral("--file=") + drops, QStringLiteral("--file=") + script},
                           nullptr, &why);
    if (!restored)
        return Fail(error, RestoreCopyFailedText, why);
    return true;
}

}  // namespace

QString BeforeRestoreFile(const QString& databaseFile) {
    return databaseFile + QStringLiteral(".before-restore");
}

bool BackupTo(TDatabase& db, const QString& fileName, QString* error) {
    if (db.InTransaction())
        return Fail(error, BackupCopyFailedText, QStringLiteral("a transaction is open"));
    return db.IsServer() ? PgBackup(db, fileName, error) : SqliteBackup(db, fileName, error);
}

bool RestoreFrom(TDatabase& db, const QString& fileName, QString* error) {
    if (db.InTransaction())
        return Fail(error, RestoreCopyFailedText, QStringLiteral("a transaction is open"));
    if (!(db.IsServer() ? PgRestore(db, fileName, error) : SqliteRestore(db, fileName, error)))
        return false;
    // A backup of an earlier build gets the schema steps it lacks, as at connect.
    const TSchemaUpgrade upgrade = UpgradeSchema(db);
    if (!upgrade.Notices.isEmpty())
        ShowInfo(upgrade.Notices.join(QStringLiteral("\r\n\r\n")));
    if (upgrade.Outcome == TSchemaUpgrade::Failed || upgrade.Outcome == TSchemaUpgrade::Newer)
        return Fail(error, RestoreSchemaText, upgrade.Message);
    return true;
}
