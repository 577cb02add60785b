/*
 * Runs an upgrade script text against the database. RunScript splits the text into lines and
 * strips a trailing carriage return from each. When the first line names an old database file,
 * RunScript checks that the file exists and opens it through TOldDatabaseFile before the
 * transaction begins. RunLines then handles the later lines by KindOf, showing messages, asking
 * confirmations or executing statements with placeholders replaced. On success the stock balance
 * is rebuilt and missing default templates added before the commit. A false result rolls back; an
 * exception rolls back and propagates. The opened file is released when RunScript returns, after
 * commit or rollback.
 */
#include "maintenance/UpgradeScript.h"

#include <QDir>
#include <QFileInfo>
#include <QStringList>
#include <memory>

#include "data/Database.h"
#include "data/DefaultPrintTemplates.h"
#include "data/Prompt.h"
#include "data/StockBalance.h"
#include "maintenance/OldDatabaseFile.h"

namespace {

enum class TLineKind { Blank, Comment, Message, Confirmation, Statement };

// Prefixes are tested on the untrimmed line, so an indented "msg:" runs as a statement.
TLineKind KindOf(const QString& line) {
    if (line.trimmed().isEmpty())
        return TLineKind::Blank;
    if (line.startsWith(QLatin1String("//")))
        return TLineKind::Comment;
    if (line.startsWith(QLatin1String("msg:")))
        return TLineKind::Message;
    if (line.startsWith(QLatin1String("cnf:")))
        return TLineKind::Confirmation;
    return TLineKind::Statement;
}

// Runs lines 2 to the last inside the open transaction; false when it must roll back.
bool RunLines(TDatabase& db, const QStringList& lines, const TUpgradeRun& run,
              const QString& oldDatabase) {
    // Index 0 is the source line, used only by RunScript. Progress positions count from 1: the
    // second line reports 2, the last reports the total.
    for (int i = 1; i < lines.size(); ++i) {
        if (run.Progress)
            run.Progress(int(lines.size()), i + 1);
        const QString& line = lines[i];
        switch (KindOf(line)) {
            case TLineKind::Blank:
            case TLineKind::Comment:
                break;
            case TLineKind::Message:
                // mid(4) drops the four-character prefix.
                ShowInfo(QStringLiteral("\r\n") + line.mid(4));
                break;
            case TLineKind::Confirmation:
                // A declined confirmation returns false without a message; RunScript then rolls
                // back.
                if (!Confirm(QStringLiteral("\r\n") + line.mid(4)))
                    return false;
                break;
            case TLineKind::Statement: {
                const QString sql = ReplaceScriptPlaceholders(line, run.ProgramDir, oldDatabase);
                try {
                    db.Execute(sql);
                } catch (const EDatabaseError& e) {
                    ShowInfo(QStringLiteral("\r\n对不起! 数据库升级失败.详细如下:\r\n") +
                             e.Message() + QStringLiteral("\r\n") +
                             QStringLiteral("附当时语句是:") + sql);
                    return false;
                }
                break;
            }
        }
    }
    return true;
}

}  // namespace

bool NamesOldDatabaseFile(const QString& firstLine) {
    const QString name = firstLine.trimmed();
    // Case-insensitive, so "OLD.DB" counts.
    return name.endsWith(QLatin1String(".db"), Qt::CaseInsensitive) ||
           name.endsWith(QLatin1String(".mdb"), Qt::CaseInsensitive);
}

QString ReplaceScriptPlaceholders(const QString& line, const QString& programDir,
                                  const QString& oldDatabase) {
    QString sql = line;
    sql.replace(QLatin1String("%dir"), programDir, Qt::CaseInsensitive);
    sql.replace(QLatin1String("%mdb"), oldDatabase, Qt::CaseInsensitive);
    return sql;
}

bool RunScript(TDatabase& db, const QString& text, const TUpgradeRun& run) {
    if (text.trimmed().isEmpty()) {
        ShowInfo(QStringLiteral("升级文件为空白"));
        return false;
    }
    // Splitting on \n and chopping a trailing \r accepts both CRLF and LF texts.
    QStringList lines = text.split(QLatin1Char('\n'));
    for (QString& line : lines)
        if (line.endsWith(QLatin1Char('\r')))
            line.chop(1);
    QString oldDatabase;
    std::unique_ptr<TOldDatabaseFile> attached;
    if (NamesOldDatabaseFile(lines.first())) {
        // Example: "data/../old.db" beside /opt/app gives /opt/app/old.db.
        oldDatabase = QDir::cleanPath(run.ProgramDir + QLatin1Char('/') + lines.first().trimmed());
        if (!QFileInfo(oldDatabase).isFile()) {
            ShowInfo(QStringLiteral("旧版数据库文件不存在:") + oldDatabase);
            return false;
        }
        try {
            attached = TOldDatabaseFile::Open(db, oldDatabase);
        } catch (const EDatabaseError& e) {
            ShowInfo(QStringLiteral("\r\n对不起! 数据库升级失败.详细如下:\r\n") + e.Message());
            return false;
        }
    }
    // Position 0 is reported before any line runs.
    if (run.Progress)
        run.Progress(int(lines.size()), 0);
    bool done = false;
    // The transaction begins only after Open, so the old file is readable before it and stays so
    // until after commit or rollback.
    db.BeginTrans();
    try {
        done = RunLines(db, lines, run, oldDatabase);
        // A script may write document lines by plain statements: the running balance is made
        // anew from what they left. It may also empty the print templates (the import of an
        // old database replaces them): a group left without one gets its default again.
        if (done) {
            StockBalance::Rebuild(db);
            InsertMissingDefaultTemplates(db);
        }
    } catch (...) {
        db.RollbackTrans();
        throw;
    }
    if (done)
        db.CommitTrans();
    else
        db.RollbackTrans();
    return done;
}
