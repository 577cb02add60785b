/*
 * Builds a search condition by storing each non-empty clause behind the joiner, so that Text()
 * only has to cut off one leading joiner. The dialect variant quotes values and chooses its like
 * operator through TDialect. The client variant quotes through a default TDialect and always
 * writes a plain like. Each Add method skips empty or invalid input and returns the builder, so
 * calls can be chained. The free functions build client-side filter texts and switch a TDataSet's
 * filtering on or off to match them.
 */
#include "data/WhereText.h"

#include <algorithm>
#include <cstdio>

#include "data/DataSet.h"

TWhereText::TWhereText(const TDialect& dialect, const QString& joiner)
    : TWhereText(dialect, joiner, false) {}

TWhereText::TWhereText(const TDialect& dialect, const QString& joiner, bool client)
    : dialect_(dialect), joiner_(joiner), client_(client) {}

TWhereText TWhereText::ClientFilter(const QString& joiner) {
    return TWhereText(TDialect(), joiner, true);
}

TWhereText& TWhereText::AddClause(const QString& clause) {
    // Every stored clause, the first included, starts with the joiner; Text() depends on this.
    // Example with " and ": adding "a=1" and then "b=2" stores " and a=1 and b=2", and Text()
    // gives "a=1 and b=2".
    if (!clause.isEmpty())
        text_ += joiner_ + clause;
    return *this;
}

TWhereText& TWhereText::AddEquals(const QString& column, qint64 id) {
    return AddClause(column + QLatin1Char('=') + QString::number(id));
}

TWhereText& TWhereText::AddTextEquals(const QString& column, const QString& text) {
    if (text.isEmpty())
        return *this;
    return AddClause(column + QLatin1Char('=') + Quote(text));
}

TWhereText& TWhereText::AddContains(const QString& column, const QString& text) {
    if (text.isEmpty())
        return *this;
    return Like(column, text, true);
}

TWhereText& TWhereText::AddStartsWith(const QString& column, const QString& text) {
    if (text.isEmpty())
        return *this;
    return Like(column, text, false);
}

// The value goes into the pattern literally: each wildcard of the variant (and the escape
// character itself) is prefixed by a backslash, and the clause then names the backslash as its
// escape. Both SQLite and PostgreSQL take "escape '\'"; without an escape clause SQLite would
// see no escape at all and PostgreSQL would take the backslash as one.
TWhereText& TWhereText::Like(const QString& column, const QString& value, bool anywhere) {
    // The client filter language also treats * as a wildcard, so it is escaped there as well. The
    // backslash is in both lists, so a typed backslash is doubled rather than read as an escape.
    const QString wildcards = client_ ? QStringLiteral("%_*\\") : QStringLiteral("%_\\");
    // A value without any wildcard gives a plain pattern with no escape clause; escaping starts
    // only when one is present.
    const bool escaped =
        std::any_of(value.begin(), value.end(), [&](QChar c) { return wildcards.contains(c); });
    QString pattern;
    pattern.reserve(value.size() + 4);
    if (anywhere)
        pattern += QLatin1Char('%');
    // Example, contains "50%": the pattern becomes "%50\%%", and the clause gets " escape '\'"
    // appended.
    for (const QChar c : value) {
        if (escaped && wildcards.contains(c))
            pattern += QLatin1Char('\\');
        pattern += c;
    }
    // The trailing % is always added; contains and starts-with differ only in the leading %.
    pattern += QLatin1Char('%');
    // The whole pattern is quoted after escaping, so the dialect's Quote handles quote characters
    // and this method does not.
    QString clause = column + QLatin1Char(' ') + LikeOperator() + QLatin1Char(' ') + Quote(pattern);
    if (escaped)
        clause += QStringLiteral(" escape '\\'");
    return AddClause(clause);
}

TWhereText& TWhereText::AddDateFrom(const QString& column, const QDate& date) {
    if (!date.isValid())
        return *this;
    return AddClause(column + QStringLiteral(">=") + dialect_.DateLiteral(date));
}

TWhereText& TWhereText::AddDateTo(const QString& column, const QDate& date) {
    if (!date.isValid())
        return *this;
    return AddClause(column + QStringLiteral("<=") + dialect_.DateLiteral(date));
}

TWhereText& TWhereText::AddIsNull(const QString& column) {
    return AddClause(column + QStringLiteral(" is null"));
}

TWhereText& TWhereText::AddIsNotNull(const QString& column) {
    return AddClause(column + QStringLiteral(" is not null"));
}

TWhereText& TWhereText::AddSubSelect(const QString& pattern, const TWhereText& inner) {
    if (inner.IsEmpty())
        return *this;
    return AddClause(pattern.arg(inner.Text()));
}

QString TWhereText::Text() const {
    // mid skips the leading joiner; on an empty text_ it gives an empty string, which is what a
    // condition with nothing added needs.
    return text_.mid(joiner_.size());
}

QString TWhereText::WherePart() const {
    return IsEmpty() ? QString() : QStringLiteral(" where ") + Text();
}

QString TWhereText::Quote(const QString& text) const {
    return dialect_.Quote(text);
}

QString TWhereText::LikeOperator() const {
    return client_ ? QStringLiteral("like") : dialect_.LikeOperator();
}

QString ContainsLiterally(const QString& field, const QString& text) {
    return TWhereText::ClientFilter().AddContains(field, text).Text();
}

void ApplyFilter(TDataSet& dataSet, const QString& filterText) {
    // Filtering is switched off before the text changes and switched back on only for a text with
    // non-blank characters, so a blank filter leaves the set unfiltered.
    dataSet.SetFiltered(false);
    dataSet.SetFilter(filterText);
    dataSet.SetFiltered(!filterText.trimmed().isEmpty());
}

QString KeyFilter(const char* field, qint64 id) {
    char text[96];
    // snprintf returns the printed length, which sets the QString's size. Example: "WareId" and 42
    // give "WareId = 42".
    const int n = std::snprintf(text, sizeof text, "%s = %lld", field, static_cast<long long>(id));
    return QString::fromLatin1(text, n);
}

QString KeyFilter(const char* fieldA, qint64 a, const char* fieldB, qint64 b) {
    char text[160];
    const int n = std::snprintf(text, sizeof text, "%s = %lld and %s = %lld", fieldA,
                                static_cast<long long>(a), fieldB, static_cast<long long>(b));
    return QString::fromLatin1(text, n);
}
