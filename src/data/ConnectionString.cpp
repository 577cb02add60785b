#include "data/ConnectionString.h"

#include <QUrl>

namespace ConnStr {

QString Value(const QString& connectionString, const QString& key) {
    const int at = int(connectionString.indexOf(key));
    if (at < 0)
        return QString();
    const int from = at + int(key.size()) + 1;  // skip the key and the "=" after it
    const int end = int(connectionString.indexOf(QLatin1Char(';'), from));
    if (end < 0)
        return QString();
    return connectionString.mid(from, end - from);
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
        s += QStringLiteral("Port=%1;").arg(port);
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
