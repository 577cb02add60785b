#include "maintenance/ScheduledBackup.h"

#include "data/Database.h"
#include "maintenance/BackupSettings.h"
#include "maintenance/DatabaseBackup.h"

bool RunScheduledBackup(TDatabase& db, const QDate& today, QString* error) {
    const TBackupSettings settings = ReadBackupSettings(db);
    if (!ScheduledBackupDue(settings.TypeId, today))
        return true;
    // Without a folder the file would land wherever the program happens to run.
    if (settings.BackDir.trimmed().isEmpty()) {
        if (error)
            *error = QString::fromUtf8(NoBackupFolderText);
        return false;
    }
    return BackupTo(db, ScheduledBackupFile(settings.BackDir, today), error);
}
