#pragma once

#include <QString>
#include <functional>

class TDatabase;

// Runs an upgrade script. Line 1 names where the old data comes from: an old database file of
// this program beside it (recognised by ".db", or ".mdb" as older scripts have it), relative
// to the program's folder; anything else (a server database's name) is only a note. Every
// further line is
//   empty or blank            ignored,
//   "//..."                   a comment,
//   "msg:text"                shows "\r\n" + text,
//   "cnf:text"                asks "\r\n" + text; Cancel abandons the upgrade,
//   anything else             one SQL statement, in which "%dir" becomes the program's folder
//                             and "%mdb" the full path of the old database file (any letter
//                             case, every occurrence).
// The prefixes count only at the very start of the line. The old file is readable under its
// full path as the schema name, so a statement reads it as "%mdb".table (in double quotes);
// see OldDatabaseFile.h. It is made readable before the transaction and let go after it in
// every case.
// Every statement runs in one transaction: all take effect, or none.
struct TUpgradeRun {
    QString ProgramDir;
    // The progress bar: the number of lines, then each line's number as it runs.
    std::function<void(int total, int position)> Progress;
};

// True when every line ran and the transaction was committed. Failures are shown: an empty
// script "升级文件为空白", a missing old file "旧版数据库文件不存在:" + path, a failing
// statement "\r\n对不起! 数据库升级失败.详细如下:\r\n" + error + "\r\n附当时语句是:" + line;
// a Cancel at a confirmation line is silent.
bool RunScript(TDatabase& db, const QString& text, const TUpgradeRun& run);

// The text with "%dir" and "%mdb" replaced, in any letter case.
QString ReplaceScriptPlaceholders(const QString& line, const QString& programDir,
                                  const QString& oldDatabase);

// Whether line 1 names an old database file.
bool NamesOldDatabaseFile(const QString& firstLine);
