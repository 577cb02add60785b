#include "maintenance/ScheduledBackup.h"

#include "data/Database.h"
#include "maintenance/BackupSettings.h"
#include "maintenance/DatabaseBackup.h"

bool RunScheduledBackup(TDatabase& db, const QDate& today, QString* error) {
    const TBackupSettings settings = ReadBackupSettings(db);
    if (!ScheduledBackupDue(settings.TypeId, today))
        return true;
    return BackupTo(db, ScheduledBackupFile(settings.BackDir, today), error);
}
