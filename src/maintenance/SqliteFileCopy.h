#pragma once

#include <QString>
#include <QStringList>

// File-level work on SQLite databases through SQLite's own library, never by copying the bytes
// of a file another connection may be writing.
namespace SqliteFile {

// Copies the database `from` into a new file `to` by SQLite's online backup: the copy is the
// database as of one moment, also while other connections write it (they wait for the copy).
// `to` is written without a journal and flushed to disk before this returns; the caller puts
// it in place. False, with SQLite's reason in *error, when `from` cannot be read as a
// database or `to` cannot be written.
bool OnlineCopy(const QString& from, const QString& to, QString* error);

// The problems PRAGMA integrity_check finds in a database file; empty when it is sound.
// A file that cannot be read as a database gives its error as the one problem.
QStringList IntegrityProblems(const QString& fileName);

}  // namespace SqliteFile
