#pragma once

#include <QDate>
#include <QString>

class TDatabase;

// The backup at the program's exit: reads the schedule and folder of [backup] and, when a
// backup is due on `today`, backs up to the folder's "bak" + yyyymmdd + ".bak" (a second exit
// on the same day replaces that file). True when nothing was due or the backup was made;
// false with the message to show in *error.
// A schedule without a folder makes no file and says so.
bool RunScheduledBackup(TDatabase& db, const QDate& today, QString* error);

inline constexpr const char* NoBackupFolderText = "没有设置备份目录,未能自动备份.";
