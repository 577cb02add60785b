/*
 * Implements TDialect's rewrites and literals. Scan is the shared scanner: it cuts the SQL into
 * consecutive stretches that together cover the whole text, in order. Text outside quotes and
 * comments goes to plain, and quoted text or comments go to quoted. A rewriter can therefore
 * append both kinds to rebuild the statement. Translate and IndexHints change only the plain
 * stretches and return the text unchanged on SQLite, while ParameterNames reads names from the
 * plain stretches alone.
 */
#include "data/Dialect.h"

namespace {

bool IsWordChar(QChar c) {
    return c.isLetterOrNumber() || c == QLatin1Char('_');
}

// Walks the SQL text and hands every stretch outside quotes and comments to `plain`, the rest
// to `quoted`, so translations never touch literal text.
template <class Plain, class Quoted>
void Scan(const QString& sql, Plain plain, Quoted quoted) {
    const int n = int(sql.size());
    int i = 0;
    int start = 0;
    while (i < n) {
        const QChar c = sql[i];
        // Single and double quotes both open a quoted stretch. A doubled quote character inside
        // belongs to it, and an unclosed quote runs to the end of the text.
        if (c == QLatin1Char('\'') || c == QLatin1Char('"')) {
            plain(start, i);
            int j = i + 1;
            while (j < n) {
                if (sql[j] == c) {
                    if (j + 1 < n && sql[j + 1] == c) {
                        j += 2;
                        continue;
                    }
                    break;
                }
                ++j;
            }
            j = qMin(j + 1, n);
            quoted(i, j);
            i = start = j;
        } else if (c == QLatin1Char('-') && i + 1 < n && sql[i + 1] == QLatin1Char('-')) {
            plain(start, i);
            int j = int(sql.indexOf(QLatin1Char('\n'), i));
            if (j < 0)
                j = n;
            quoted(i, j);
            i = start = j;
        } else {
            ++i;
        }
    }
    plain(start, n);
}

}  // namespace

// Example: "where +m.HouseId=:H" becomes "where m.HouseId=:H". In "a+b" the plus stays, because
// the character before it is a letter; in "1 + 2" it stays, because a space follows it. The early
// return also covers SQLite, which keeps the plus.
QString TDialect::IndexHints(const QString& sql) const {
    if (backend_ != TBackend::PostgreSQL || !sql.contains(QLatin1Char('+')))
        return sql;
    QString out;
    out.reserve(sql.size());
    Scan(
        sql,
        [&](int from, int to) {
            for (int i = from; i < to; ++i) {
                const bool mark =
                    sql[i] == QLatin1Char('+') && i + 1 < to && sql[i + 1].isLetter() &&
                    (i == 0 || sql[i - 1].isSpace() || sql[i - 1] == QLatin1Char('(') ||
                     sql[i - 1] == QLatin1Char(','));
                if (!mark)
                    out += sql[i];
            }
        },
        [&](int from, int to) { out += QStringView(sql).mid(from, to - from); });
    return out;
}

QString TDialect::Translate(const QString& sql) const {
    if (backend_ != TBackend::PostgreSQL)
        return sql;
    // A cheap early exit. It also matches "like" inside quotes, and Scan then leaves those parts
    // untouched.
    if (!sql.contains(QLatin1Char('[')) &&
        !sql.contains(QLatin1String("like"), Qt::CaseInsensitive))
        return sql;
    QString out;
    out.reserve(sql.size() + 8);
    Scan(
        sql,
        [&](int from, int to) {
            for (int i = from; i < to; ++i) {
                const QChar c = sql[i];
                // Drops the brackets, so "[Name]" becomes Name. A bracket inside a quoted literal
                // is kept because it never reaches this stretch.
                if (c == QLatin1Char('[') || c == QLatin1Char(']'))
                    continue;
                // Only the whole word counts: "Name LIKE :p" becomes "Name ilike :p", while
                // "unlike" or "likes" stay as they are. Adding 3 here, plus the loop's ++i, steps
                // past all four letters.
                if ((c == QLatin1Char('l') || c == QLatin1Char('L')) && i + 4 <= to &&
                    sql.mid(i, 4).compare(QLatin1String("like"), Qt::CaseInsensitive) == 0 &&
                    (i == 0 || !IsWordChar(sql[i - 1])) &&
                    (i + 4 >= int(sql.size()) || !IsWordChar(sql[i + 4]))) {
                    out += QLatin1String("ilike");
                    i += 3;
                    continue;
                }
                out += c;
            }
        },
        [&](int from, int to) { out += QStringView(sql).mid(from, to - from); });
    return out;
}

// The same on both back ends: 2013-01-15 gives '2013-01-15'.
QString TDialect::DateLiteral(const QDate& date) const {
    return QLatin1Char('\'') + date.toString(QStringLiteral("yyyy-MM-dd")) + QLatin1Char('\'');
}

// "O'Brien" gives 'O''Brien'.
QString TDialect::Quote(const QString& text) const {
    QString s = text;
    s.replace(QLatin1Char('\''), QLatin1String("''"));
    return QLatin1Char('\'') + s + QLatin1Char('\'');
}

QString TDialect::Limit(int n) const {
    return QStringLiteral(" limit %1").arg(n);
}

QString TDialect::ServerNowSql() const {
    return backend_ == TBackend::PostgreSQL ? QStringLiteral("select localtimestamp(0)")
                                            : QStringLiteral("select datetime('now','localtime')");
}

QString TDialect::LikeOperator() const {
    return backend_ == TBackend::PostgreSQL ? QStringLiteral("ilike") : QStringLiteral("like");
}

// Example: "a=:Id and b::int=:id and t='10:30'" gives just ["Id"]. The cast is skipped, the second
// name matches the first without regard to case, and the time sits inside quotes.
QStringList TDialect::ParameterNames(const QString& sql) {
    QStringList names;
    Scan(
        sql,
        [&](int from, int to) {
            for (int i = from; i < to; ++i) {
                if (sql[i] != QLatin1Char(':'))
                    continue;
                // "::" is a PostgreSQL cast, not a parameter.
                if (i + 1 < to && sql[i + 1] == QLatin1Char(':')) {
                    ++i;
                    continue;
                }
                // Also skips the third colon of ":::x", whose first two were taken as a cast.
                if (i > from && sql[i - 1] == QLatin1Char(':'))
                    continue;
                int j = i + 1;
                // A name must start with a letter or underscore, so the colon in an unquoted 10:30
                // is not a parameter.
                if (j >= to || !(sql[j].isLetter() || sql[j] == QLatin1Char('_')))
                    continue;
                while (j < to && IsWordChar(sql[j]))
                    ++j;
                const QString name = sql.mid(i + 1, j - i - 1);
                bool known = false;
                for (const QString& k : names)
                    known = known || k.compare(name, Qt::CaseInsensitive) == 0;
                if (!known)
                    names << name;
                i = j - 1;
            }
        },
        [](int, int) {});
    return names;
}
