/*
 * Makes an old SQLite database file readable to upgrade statements under a schema named by the
 * file's quoted path, for as long as the returned object lives. Open chooses by backend. On
 * SQLite, TAttachedFile attaches the file in its constructor and detaches it in its destructor. On
 * a server, TCopiedFile creates the schema and opens the file read-only through a separate Qt
 * connection named "lumora_old_file". It then copies each table's columns and rows into that
 * schema with one InTrans call, and drops the schema when destroyed or when the copy fails.
 * ServerType chooses the server column type for each copied column.
 */
#include "maintenance/OldDatabaseFile.h"

#include <QSqlDatabase>
#include <QSqlError>
#include <QSqlQuery>
#include <QStringList>

#include "data/Database.h"
#include "data/SchemaDescription.h"

namespace {

class TAttachedFile : public TOldDatabaseFile {
public:
    // The path is bound as a parameter for the attach, but the schema name is an identifier, so it
    // is spliced into the statement text already quoted.
    TAttachedFile(TDatabase& db, const QString& path) : db_(db), schema_(QuotedIdentifier(path)) {
        db_.ExecSql(QStringLiteral("attach database :File as ") + schema_,
                    {DBParam(QStringLiteral("File"), path)});
    }
    ~TAttachedFile() override { db_.TryExecSql(QStringLiteral("detach database ") + schema_); }

private:
    TDatabase& db_;
    QString schema_;
};

// Types that LogicalTypeOf does not recognise count as Memo, so they become text, as Text and Memo
// columns do.
QString ServerType(const QString& declared) {
    switch (Schema::LogicalTypeOf(TBackend::SQLite, declared).value_or(TLogicalType::Memo)) {
        case TLogicalType::Integer:
        case TLogicalType::Counter:
            return QStringLiteral("integer");
        case TLogicalType::Integer64:
            return QStringLiteral("bigint");
        case TLogicalType::Float:
            return QStringLiteral("double precision");
        case TLogicalType::DateTime:
            return QStringLiteral("timestamp");
        case TLogicalType::Boolean:
            return QStringLiteral("boolean");
        case TLogicalType::Binary:
            return QStringLiteral("bytea");
        case TLogicalType::Text:
        case TLogicalType::Memo:
            break;
    }
    return QStringLiteral("text");
}

// The old file's tables copied into a schema of the server database.
class TCopiedFile : public TOldDatabaseFile {
public:
    TCopiedFile(TDatabase& db, const QString& path)
        : db_(db), schema_(QuotedIdentifier(path)), connection_(QStringLiteral("lumora_old_file")) {
        // Any schema of the same name is dropped first, so one left behind earlier does not make
        // create schema fail.
        db_.ExecSql(QStringLiteral("drop schema if exists %1 cascade").arg(schema_));
        db_.ExecSql(QStringLiteral("create schema %1").arg(schema_));
        // A throwing constructor never runs the destructor, so Release here removes the connection
        // and drops the half-filled schema before the exception goes on.
        try {
            Fill(path);
        } catch (...) {
            Release();
            throw;
        }
        // After a successful fill the named connection is removed; `old` was local to Fill, so no
        // handle to it remains.
        QSqlDatabase::removeDatabase(connection_);
    }
    ~TCopiedFile() override { Release(); }

private:
    // Release checks contains because on success the connection was already removed in the
    // constructor, and it runs again from the destructor.
    void Release() {
        if (QSqlDatabase::contains(connection_))
            QSqlDatabase::removeDatabase(connection_);
        db_.TryExecSql(QStringLiteral("drop schema if exists %1 cascade").arg(schema_));
    }

    void Fill(const QString& path) {
        QSqlDatabase old = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), connection_);
        old.setDatabaseName(path);
        // Read-only, so the old file is never written, and a missing file is not created.
        old.setConnectOptions(QStringLiteral("QSQLITE_OPEN_READONLY"));
        if (!old.open())
            throw EDatabaseError(old.lastError().text() + QStringLiteral("\r\n") + path);
        db_.InTrans([&] {
            for (const QString& table : Tables(old))
                CopyTable(old, table);
            return true;
        });
        old.close();
    }

    // A failed exec yields no rows, so the error is checked after the loop rather than before it.
    static QStringList Tables(const QSqlDatabase& old) {
        QSqlQuery q(old);
        q.exec(
            QStringLiteral("select name from sqlite_master where type='table' and name not "
                           "like 'sqlite%'"));
        QStringList tables;
        while (q.next())
            tables << q.value(0).toString();
        if (q.lastError().isValid())
            throw EDatabaseError(q.lastError().text());
        return tables;
    }

    void CopyTable(const QSqlDatabase& old, const QString& table) {
        QSqlQuery info(old);
        // Each table_info row gives the column name at index 1 and its declared type at index 2.
        info.exec(QStringLiteral("PRAGMA table_info(%1)").arg(QuotedIdentifier(table)));
        QStringList columns, definitions, placeholders;
        QList<bool> booleans;
        while (info.next()) {
            const QString name = info.value(1).toString();
            const QString type = ServerType(info.value(2).toString());
            columns << QuotedIdentifier(name);
            definitions << name + QLatin1Char(' ') + type;
            // Placeholders are numbered in column order: two columns give ":p0, :p1", matching the
            // binding names built below.
            placeholders << QStringLiteral(":p%1").arg(placeholders.size());
            booleans << (type == QLatin1String("boolean"));
        }
        // A table whose table_info returns no columns is skipped: no create, no rows.
        if (columns.isEmpty())
            return;
        const QString target = schema_ + QLatin1Char('.') + table;
        db_.ExecSql(QStringLiteral("create table %1 (%2)")
                        .arg(target, definitions.join(QStringLiteral(", "))));
        const QString insert = QStringLiteral("insert into %1 values (%2)")
                                   .arg(target, placeholders.join(QStringLiteral(", ")));
        QSqlQuery rows(old);
        // Forward-only, so the driver does not keep rows already read while a large table is
        // copied.
        rows.setForwardOnly(true);
        if (!rows.exec(QStringLiteral("select %1 from %2")
                           .arg(columns.join(QStringLiteral(", ")), QuotedIdentifier(table))))
            throw EDatabaseError(rows.lastError().text());
        while (rows.next()) {
            TDBParameters values;
            for (int c = 0; c < columns.size(); ++c) {
                QVariant v = rows.value(c);
                // Non-null values of boolean columns are converted with toBool before binding;
                // nulls pass unchanged.
                if (booleans[c] && !v.isNull())
                    v = v.toBool();
                values << DBParam(QStringLiteral("p%1").arg(c), v);
            }
            db_.ExecSql(insert, values);
        }
    }

    TDatabase& db_;
    QString schema_;
    QString connection_;
};

}  // namespace

// Example: a"b becomes "a""b".
QString QuotedIdentifier(const QString& name) {
    return QLatin1Char('"') + QString(name).replace(QLatin1Char('"'), QLatin1String("\"\"")) +
           QLatin1Char('"');
}

std::unique_ptr<TOldDatabaseFile> TOldDatabaseFile::Open(TDatabase& db, const QString& path) {
    if (db.IsServer())
        return std::make_unique<TCopiedFile>(db, path);
    return std::make_unique<TAttachedFile>(db, path);
}
