/*
 * Reads and writes the single [backup] row and derives the timing and file of the automatic backup
 * from it. Writing stores the folder with a trailing separator, and BackupFolderPath turns an
 * older trailing backslash into a slash before ScheduledBackupFile joins the folder and the date.
 */
#include "maintenance/BackupSettings.h"

#include <QSqlQuery>

#include "data/Database.h"

TBackupSettings ReadBackupSettings(TDatabase& db) {
    QSqlQuery q = db.NewQuery();
    db.RunQuery(q, QStringLiteral("select * from [backup]"), {}, {}, true);
    TBackupSettings settings;
    // Only the first row is read; with none, the defaults stay: schedule 0 and an empty folder.
    if (q.next()) {
        settings.TypeId = q.value(QStringLiteral("TypeId")).toInt();
        settings.BackDir = q.value(QStringLiteral("BackDir")).toString();
    }
    return settings;
}

void WriteBackupSettings(TDatabase& db, const TBackupSettings& settings) {
    const TDBParameters params{
        DBParam(QStringLiteral("TypeId"), settings.TypeId),
        DBParam(QStringLiteral("BackDir"), WithTrailingSeparator(settings.BackDir))};
    // A database made without the row would otherwise drop the settings silently.
    if (db.ExecSql(QStringLiteral("update [backup] set TypeId=:TypeId, BackDir=:BackDir"),
                   params) == 0)
        db.ExecSql(QStringLiteral("insert into [backup] (TypeId, BackDir) values (:TypeId, "
                                  ":BackDir)"),
                   params);
}

// E.g. "/srv/bk" becomes "/srv/bk/", while "/srv/bk/", "D:\bk\" and "" are returned unchanged.
QString WithTrailingSeparator(const QString& dir) {
    if (dir.isEmpty() || dir.endsWith(QLatin1Char('/')) || dir.endsWith(QLatin1Char('\\')))
        return dir;
    return dir + QLatin1Char('/');
}

QString BackupFolderPath(const QString& backDir) {
    QString dir = WithTrailingSeparator(backDir);
    // Only the last character changes: "D:\bk\" becomes "D:\bk/".
    if (dir.endsWith(QLatin1Char('\\')))
        dir.back() = QLatin1Char('/');
    return dir;
}

bool ScheduledBackupDue(int typeId, const QDate& today) {
    switch (typeId) {
        case EveryExit:
            return true;
        case MondayExit:
            return today.dayOfWeek() == Qt::Monday;
        case MonthFirstExit:
            return today.day() == 1;
        // NoBackup and any unknown number are never due.
        default:
            return false;
    }
}

QString ScheduledBackupFile(const QString& backDir, const QDate& today) {
    // An empty folder gives a bare name, "bak" plus the eight date digits and ".bak", with no
    // folder in front.
    return QStringLiteral("%1bak%2.bak")
        .arg(BackupFolderPath(backDir), today.toString(QStringLiteral("yyyyMMdd")));
}
