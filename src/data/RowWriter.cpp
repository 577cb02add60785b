/*
 * Buffers rows for one table in a single flat list and writes them in multi-row inserts. Each Add
 * appends one row, and Flush runs once the list holds RowsPerStatement rows. Flush writes the
 * parent writer's rows first, then binds parameters on SQLite or builds literal text otherwise.
 * Full SQLite batches reuse one prepared statement.
 */
#include "data/RowWriter.h"

#include <QDate>
#include <QDateTime>
#include <QSqlError>
#include <charconv>

#include "data/Database.h"

TRowWriter::TRowWriter(TDatabase& db, const QString& table, const QStringList& columns,
                       TRowWriter* parent)
    : db_(db), table_(table), columns_(columns), parent_(parent) {
    // Room for exactly one full batch: with 7 columns, 700 values.
    values_.reserve(columns.size() * RowsPerStatement);
}

TRowWriter::~TRowWriter() = default;

void TRowWriter::Add(std::initializer_list<QVariant> row) {
    Q_ASSERT(qsizetype(row.size()) == columns_.size());
    for (const QVariant& v : row)
        values_.append(v);
    // Each Add appends one whole row, so the count reaches the threshold exactly. Flush then sees
    // exactly RowsPerStatement rows, the case FlushBound keeps a prepared statement for.
    if (values_.size() >= columns_.size() * RowsPerStatement)
        Flush();
}

void TRowWriter::Add(const QVariantList& row) {
    Q_ASSERT(row.size() == columns_.size());
    values_.append(row);
    if (values_.size() >= columns_.size() * RowsPerStatement)
        Flush();
}

void TRowWriter::Flush() {
    if (values_.isEmpty())
        return;
    if (parent_)
        parent_->Flush();
    // Values are row-major, so rows is their count divided by the width: 250 values of 5 columns
    // make 50 rows.
    const int rows = int(values_.size() / columns_.size());
    if (db_.Backend() == TBackend::SQLite)
        FlushBound(rows);
    else
        FlushLiteral(rows);
    // Reached only after the insert succeeds; a throw leaves the rows held.
    values_.clear();
}

void TRowWriter::FlushBound(int rows) {
    QSqlQuery* q = nullptr;
    QSqlQuery partial;
    // A full batch prepares its statement once and keeps it in full_. A shorter remainder gets a
    // throwaway statement sized to its row count.
    if (rows == RowsPerStatement) {
        if (!full_) {
            full_ = std::make_unique<QSqlQuery>(db_.NewQuery());
            Prepare(*full_, rows);
        }
        q = full_.get();
    } else {
        partial = db_.NewQuery();
        Prepare(partial, rows);
        q = &partial;
    }
    // Placeholder i takes values_[i], because Prepare lays out the question marks row by row in
    // the order the values were appended.
    for (qsizetype i = 0; i < values_.size(); ++i)
        q->bindValue(int(i), values_[i]);
    if (!q->exec())
        throw EDatabaseError(q->lastError().text() + QStringLiteral("\r\ninsert into ") + table_);
}

void TRowWriter::FlushLiteral(int rows) {
    QString sql =
        QStringLiteral("insert into %1 (%2) values ").arg(table_, columns_.join(QLatin1Char(',')));
    sql.reserve(sql.size() + values_.size() * 12);
    const qsizetype width = columns_.size();
    for (int r = 0; r < rows; ++r) {
        sql += r ? QStringLiteral(",(") : QStringLiteral("(");
        for (qsizetype c = 0; c < width; ++c) {
            if (c)
                sql += QLatin1Char(',');
            sql += Literal(values_[r * width + c]);
        }
        sql += QLatin1Char(')');
    }
    db_.Execute(sql);
}

// Renders one value as SQL text. A null variant or null string gives null, and integers give their
// digits. Doubles give the shortest std::to_chars text that reads back to the same value, whatever
// the default locale. Booleans give true or false, dates and date-times use fixed patterns, and
// anything else goes through the database's quoting.
QString TRowWriter::Literal(const QVariant& v) const {
    if (v.isNull() || (v.typeId() == QMetaType::QString && v.toString().isNull()))
        return QStringLiteral("null");
    switch (v.typeId()) {
        case QMetaType::Int:
        case QMetaType::UInt:
        case QMetaType::LongLong:
        case QMetaType::ULongLong:
            return QString::number(v.toLongLong());
        case QMetaType::Double: {
            char text[32];
            const auto end = std::to_chars(text, text + sizeof text, v.toDouble()).ptr;
            return QString::fromLatin1(text, int(end - text));
        }
        case QMetaType::Bool:
            return v.toBool() ? QStringLiteral("true") : QStringLiteral("false");
        case QMetaType::QDate:
            return db_.Quote(v.toDate().toString(QStringLiteral("yyyy-MM-dd")));
        case QMetaType::QDateTime:
            return db_.Quote(v.toDateTime().toString(QStringLiteral("yyyy-MM-dd hh:mm:ss")));
        default:
            return db_.Quote(v.toString());
    }
}

void TRowWriter::Prepare(QSqlQuery& q, int rows) {
    QString marks = QStringLiteral("(");
    for (qsizetype c = 0; c < columns_.size(); ++c)
        marks += c ? QStringLiteral(",?") : QStringLiteral("?");
    marks += QLatin1Char(')');
    QString sql =
        QStringLiteral("insert into %1 (%2) values ").arg(table_, columns_.join(QLatin1Char(',')));
    for (int r = 0; r < rows; ++r) {
        if (r)
            sql += QLatin1Char(',');
        sql += marks;
    }
    if (!q.prepare(sql))
        throw EDatabaseError(q.lastError().text() + QStringLiteral("\r\n") + sql);
}
