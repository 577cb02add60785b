#include "data/ConnectionString.h"

#include <QUrl>

namespace ConnStr {

QString Value(const QString& connectionString, const QString& key) {
    qsizetype from = 0;
    for (;;) {
        const qsizetype end = connectionString.indexOf(QLatin1Char(';'), from);
        if (end < 0)
            return QString();  // no pair left that is closed by ";"
        const QStringView pair = QStringView(connectionString).mid(from, end - from);
        const qsizetype eq = pair.indexOf(QLatin1Char('='));
        if (eq >= 0 && pair.left(eq).trimmed().compare(key, Qt::CaseInsensitive) == 0)
            return pair.mid(eq + 1).toString();
        from = end + 1;
    }
}

QString SQLite(const QString& filePath) {
    return QStringLiteral("Provider=%1;Data Source=%2;Persist Security Info=True")
        .arg(QLatin1String(SQLiteProvider), filePath);
}

QString PostgreSQL(const QString& host, int port, const QString& database, const QString& user,
                   const QString& password) {
    QString s =
        QStringLiteral("Provider=%1;Data Source=%2;User ID=%3;Password=%4;Initial Catalog=%5;")
            .arg(QLatin1String(PostgreSQLProvider), host, user, password, database);
    if (port > 0)
        s += QStringLiteral("%1=%2;").arg(QLatin1String(PortKey)).arg(port);
    return s + QStringLiteral("Persist Security Info=True");
}

QString FromUrl(const QString& url, QString* error) {
    auto fail = [&](const QString& why) {
        if (error)
            *error = why;
        return QString();
    };
    if (url.startsWith(QLatin1String("sqlite:"))) {
        const QString path = url.mid(7);
        if (path.isEmpty())
            return fail(QStringLiteral("sqlite: needs a file path"));
        if (path.contains(QLatin1Char(';')))
            return fail(QStringLiteral("a database file path must not contain ';'"));
        return SQLite(path);
    }
    if (url.startsWith(QLatin1String("postgresql://")) ||
        url.startsWith(QLatin1String("postgres://"))) {
        const QUrl u(url, QUrl::StrictMode);
        if (!u.isValid() || u.host().isEmpty())
            return fail(QStringLiteral("malformed PostgreSQL address: %1").arg(url));
        QString db = u.path();
        if (db.startsWith(QLatin1Char('/')))
            db.remove(0, 1);
        if (db.isEmpty() || db.contains(QLatin1Char('/')))
            return fail(
                QStringLiteral("the PostgreSQL address needs a database name: %1").arg(url));
        const QString user = u.userName(QUrl::FullyDecoded);
        const QString password = u.password(QUrl::FullyDecoded);
        for (const QString& part : {u.host(), db, user, password})
            if (part.contains(QLatin1Char(';')))
                return fail(QStringLiteral("';' is not allowed in a connection value"));
        return PostgreSQL(u.host(), u.port(5432), db, user, password);
    }
    return fail(QStringLiteral("unknown connection form (use sqlite:PATH or "
                               "postgresql://USER:PASSWORD@HOST:PORT/DBNAME): %1")
                    .arg(url));
}

}  // namespace ConnStr
