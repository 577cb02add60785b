#pragma once

#include <QString>

class TDatabase;

// One backup of the connected database to a file, and the restore of one.
//
// SQLite: the backup is SQLite's online backup of the database file, consistent while the
// program and others use it. The restore copies the chosen file beside the database, checks
// the copy (an SQLite database, integrity_check ok, the tables and columns the program
// expects), keeps the database as "<name>.before-restore" and renames the copy into place;
// anything that fails before that rename leaves the database and the connection as they were.
//
// PostgreSQL: pg_dump -Fc writes the backup on this workstation; the restore checks that the
// file is such an archive holding the program's tables, then drops the program's tables and
// runs the archive's script (pg_restore to a file, then psql) in a single transaction, so a
// failing restore leaves the database as it was.
//
// A restored backup made by an earlier build is brought up to date like any database at
// connect (UpgradeSchema); an SQLite backup of a newer build is refused before anything is
// replaced.
//
// Both return false with the message to show in *error.
bool BackupTo(TDatabase& db, const QString& fileName, QString* error);
bool RestoreFrom(TDatabase& db, const QString& fileName, QString* error);

// The file kept beside an SQLite database when a restore replaces it.
QString BeforeRestoreFile(const QString& databaseFile);

// The messages of a failed backup and restore, with the reason below them.
inline constexpr const char* BackupCopyFailedText =
    "备份时,复制文件失败,请检查备份路径是否正确,或者目标文件已存在.";
inline constexpr const char* RestoreCopyFailedText =
    "恢复时,复制文件失败,请检查数据文件是否正在使用.";
inline constexpr const char* RestoreNotBackupText =
    "所选文件不是本软件可用的数据库备份,未作任何恢复.";
inline constexpr const char* RestoreSchemaText = "数据已经恢复, 但是本程序不能使用恢复后的数据库.";
