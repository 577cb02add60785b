#pragma once

#include <QDate>
#include <QString>

class TDatabase;

// The backup schedule and folder kept in the one row of [backup]. TypeId is the item of the
// schedule: 0 never, 1 at every exit, 2 at an exit on a Monday, 3 at an exit on the first of
// a month.
struct TBackupSettings {
    int TypeId = 0;
    QString BackDir;
};

enum TBackupSchedule { NoBackup = 0, EveryExit = 1, MondayExit = 2, MonthFirstExit = 3 };

// Reads the row ("select * from [backup]"); a missing row reads as no backup and no folder.
TBackupSettings ReadBackupSettings(TDatabase& db);
// Stores the schedule and the folder, the folder with a trailing separator. Throws
// EDatabaseError when the statement fails.
void WriteBackupSettings(TDatabase& db, const TBackupSettings& settings);

// The folder as it is stored: with a trailing "/" unless it already ends in a separator ("\"
// included, as older rows have it). An empty folder stays empty.
QString WithTrailingSeparator(const QString& dir);
// The folder as a path of this machine: a trailing "\" of an older row becomes "/".
QString BackupFolderPath(const QString& backDir);

// Whether a backup is due at an exit on `today`.
bool ScheduledBackupDue(int typeId, const QDate& today);
// The file of the automatic backup: the folder, "bak", the date as yyyymmdd and ".bak".
QString ScheduledBackupFile(const QString& backDir, const QDate& today);
