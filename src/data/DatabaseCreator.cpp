/*
 * Builds a new installation from SQL scripts embedded in the resources. Create chooses the back
 * end's schema script, adds the install seed and, when asked, the demo seed, and splits each into
 * statements with SplitStatements. It then runs them all, together with the default print
 * templates, inside one InTrans transaction. HasTables keeps Create off a database that already
 * has tables. SplitStatements scans the script character by character and keeps quoted literals
 * whole, so a semicolon inside a literal does not end a statement.
 */
#include "data/DatabaseCreator.h"

#include <QFile>

#include "data/Database.h"
#include "data/DefaultPrintTemplates.h"
#include "data/Resources.h"
#include "data/SchemaCheck.h"
#include "data/StockBalance.h"

namespace {

// Reads the whole script as UTF-8. When the file cannot be opened, *text is left untouched and the
// path goes into *error, if one is given.
bool ReadScript(const QString& path, QString* text, QString* error) {
    QFile f(path);
    if (!f.open(QIODevice::ReadOnly)) {
        if (error)
            *error = QStringLiteral("找不到建库脚本 %1").arg(path);
        return false;
    }
    *text = QString::fromUtf8(f.readAll());
    return true;
}

}  // namespace

namespace DatabaseCreator {

bool HasTables(TDatabase& db) {
    return !TableNames(db).isEmpty();
}

bool Create(TDatabase& db, bool withDemo, QString* error) {
    RegisterResources();
    if (HasTables(db)) {
        if (error)
            *error = QStringLiteral("数据库中已经有数据表,不能在其中新建数据库.");
        return false;
    }
    // Every script is read and split before any statement runs, so a missing script returns false
    // with nothing written. The order is schema, then install seed, then demo rows.
    QStringList paths{db.IsServer() ? QStringLiteral(":/schema/postgres.sql")
                                    : QStringLiteral(":/schema/sqlite.sql"),
                      QStringLiteral(":/seed/install.sql")};
    if (withDemo)
        paths << QStringLiteral(":/seed/demo.sql");
    QStringList statements;
    for (const QString& path : paths) {
        QString script;
        if (!ReadScript(path, &script, error))
            return false;
        statements += SplitStatements(script);
    }
    // Execute throws on a failing statement; InTrans then rolls back and passes the error on, so a
    // partly built schema is never committed.
    return db.InTrans([&] {
        for (const QString& sql : statements)
            db.Execute(sql);
        // This runs after the seed statements, so a print group that the seed already filled with
        // a report row keeps that row and gets no default.
        InsertMissingDefaultTemplates(db);
        // The demo documents are plain statements: their running balance is made from them.
        if (withDemo)
            StockBalance::Rebuild(db);
        return true;
    });
}

QStringList SplitStatements(const QString& script) {
    QStringList statements;
    QString current;
    const qsizetype n = script.size();
    for (qsizetype i = 0; i < n; ++i) {
        const QChar c = script[i];
        // For 'it''s;x' the inner loop steps over the doubled quote and stops at the closing one,
        // so the ';' stays in the statement. An unclosed literal runs to the end of the script,
        // and qMin keeps the slice inside it.
        if (c == QLatin1Char('\'')) {
            // A literal runs to the next lone quote; '' is a quote inside it.
            qsizetype j = i + 1;
            while (j < n && !(script[j] == QLatin1Char('\'') &&
                              (j + 1 >= n || script[j + 1] != QLatin1Char('\''))))
                j += script[j] == QLatin1Char('\'') ? 2 : 1;
            current += QStringView(script).mid(i, qMin(j + 1, n) - i);
            i = j;
        } else if (c == QLatin1Char('-') && i + 1 < n && script[i + 1] == QLatin1Char('-')) {
            while (i < n && script[i] != QLatin1Char('\n'))
                ++i;
            current += QLatin1Char('\n');
        } else if (c == QLatin1Char(';')) {
            // Empty statements, from ";;" or a trailing ";", are dropped.
            if (!current.trimmed().isEmpty())
                statements << current.trimmed();
            current.clear();
        } else {
            current += c;
        }
    }
    // Keeps a last statement that has no closing semicolon.
    if (!current.trimmed().isEmpty())
        statements << current.trimmed();
    return statements;
}

}  // namespace DatabaseCreator
