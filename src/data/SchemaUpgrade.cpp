/*
 * Reads the schema version stamped in the database and brings an older database up to the version
 * of the last step in SchemaSteps(). UpgradeSchema reads the stamp first, so an up-to-date or
 * newer database needs no transaction. Otherwise, inside one transaction, it takes the upgrade
 * lock, reads the stamp again, runs each missing step's Prepare, statements and Finish in order,
 * and writes the new stamp. Any EDatabaseError turns into a Failed outcome with a message naming
 * the step that was running.
 */
#include "data/SchemaUpgrade.h"

#include <QSqlQuery>

#include "data/Database.h"
#include "data/SchemaCheck.h"
#include "data/SchemaSteps.h"

namespace {

// The key of the PostgreSQL advisory lock that serialises schema upgrades ("LUMORASC").
constexpr qint64 SchemaLockKey = 0x4c554d4f52415343;

bool VersionTableExists(TDatabase& db) {
    return TableNames(db).contains(QStringLiteral("schemaversion"));
}

// The table is created on first use. It is emptied before the insert, so it holds exactly one row
// after this call.
void WriteSchemaVersion(TDatabase& db, int version) {
    if (!VersionTableExists(db))
        db.Execute(QStringLiteral("create table schemaversion (Version integer not null)"));
    db.Execute(QStringLiteral("delete from schemaversion"));
    db.Execute(QStringLiteral("insert into schemaversion (Version) values (:Version)"),
               {DBParam(QStringLiteral("Version"), version)});
}

}  // namespace

int CurrentSchemaVersion() {
    // SchemaSteps() must hold at least one step, since last() on an empty list is undefined.
    return SchemaSteps().last().Version;
}

int ReadSchemaVersion(TDatabase& db) {
    if (!VersionTableExists(db))
        return BaselineSchemaVersion;
    QSqlQuery q = db.NewQuery();
    // max() gives one answer even if the table holds several rows. An empty table gives a null,
    // which counts as the baseline version.
    db.RunQuery(q, QStringLiteral("select max(Version) from schemaversion"), {}, {}, true);
    if (!q.next() || q.value(0).isNull())
        return BaselineSchemaVersion;
    return q.value(0).toInt();
}

void LockSchemaForUpgrade(TDatabase& db) {
    if (db.IsServer())
        db.Execute(QStringLiteral("select pg_advisory_xact_lock(%1)").arg(SchemaLockKey));
}

TSchemaUpgrade UpgradeSchema(TDatabase& db) {
    const int current = CurrentSchemaVersion();
    TSchemaUpgrade result;
    QString running;  // the step being applied, for the message when it fails
    // Captures result by reference, so From must already hold the version found when it runs. The
    // caller gets a copy.
    auto newer = [&] {
        result.Outcome = TSchemaUpgrade::Newer;
        result.Message = QStringLiteral(
                             "数据库的结构版本是 %1, 比本程序能使用的版本 %2 新, "
                             "它是由更新版本的程序建立或升级的.\r\n请使用新版本的"
                             "程序连接这个数据库.")
                             .arg(result.From)
                             .arg(current);
        return result;
    };
    try {
        result.From = result.To = ReadSchemaVersion(db);
        if (result.From > current)
            return newer();
        if (result.From == current)
            return result;
        // The lambda returns false when it finds nothing left to do after waiting for the lock. It
        // returns true only after every step and the stamp are written.
        const bool committed = db.InTrans([&] {
            LockSchemaForUpgrade(db);
            // Another workstation may have upgraded it while this one waited for the lock.
            result.From = result.To = ReadSchemaVersion(db);
            // With two workstations at version 3 and current at 5, the first applies steps 4 and
            // 5. The second waits for the lock, reads 5 here, and returns UpToDate with From and
            // To set to 5.
            if (result.From >= current)
                return false;
            for (const TSchemaStep& step : SchemaSteps()) {
                // From 3 skips every step up to 3 and runs steps 4 and 5 in list order.
                if (step.Version <= result.From)
                    continue;
                // Set before the step's work, so the failure message names the step that threw.
                running =
                    QStringLiteral("第 %1 步: %2").arg(QString::number(step.Version), step.Purpose);
                if (step.Prepare) {
                    const QString notice = step.Prepare(db);
                    if (!notice.isEmpty())
                        result.Notices << notice;
                }
                for (const QString& sql : db.IsServer() ? step.PostgreSQL : step.SQLite)
                    db.Execute(sql);
                if (step.Finish)
                    step.Finish(db);
            }
            // Stamped once, after the last step, with the current version rather than the last
            // step applied.
            WriteSchemaVersion(db, current);
            return true;
        });
        // A newer stamp can only appear here if another build upgraded the database while this one
        // waited for the lock.
        if (!committed)
            return result.From > current ? newer() : result;
    } catch (const EDatabaseError& e) {
        result.Outcome = TSchemaUpgrade::Failed;
        // Notices describe changes that were not kept, so they are dropped. From keeps the last
        // version read; running stays empty if reading the stamp itself failed.
        result.Notices.clear();
        result.Message =
            QStringLiteral(
                "把数据库的结构从版本 %1 升级到版本 %2 时失败%3, "
                "数据库没有改动. 提示如下:\r\n%4")
                .arg(QString::number(result.From), QString::number(current),
                     running.isEmpty() ? QString() : QLatin1Char('(') + running + QLatin1Char(')'),
                     e.Message());
        return result;
    }
    result.To = current;
    result.Outcome = TSchemaUpgrade::Upgraded;
    return result;
}
