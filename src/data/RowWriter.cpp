#include "data/RowWriter.h"

#include <QSqlError>

#include "data/Database.h"

TRowWriter::TRowWriter(TDatabase& db, const QString& table, const QStringList& columns,
                       TRowWriter* parent)
    : db_(db), table_(table), columns_(columns), parent_(parent) {
    values_.reserve(columns.size() * RowsPerStatement);
}

TRowWriter::~TRowWriter() = default;

void TRowWriter::Add(std::initializer_list<QVariant> row) {
    Q_ASSERT(qsizetype(row.size()) == columns_.size());
    for (const QVariant& v : row)
        values_.append(v);
    if (values_.size() >= columns_.size() * RowsPerStatement)
        Flush();
}

void TRowWriter::Flush() {
    if (values_.isEmpty())
        return;
    if (parent_)
        parent_->Flush();
    const int rows = int(values_.size() / columns_.size());
    QSqlQuery* q = nullptr;
    QSqlQuery partial;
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
    for (qsizetype i = 0; i < values_.size(); ++i)
        q->bindValue(int(i), values_[i]);
    if (!q->exec())
        throw EDatabaseError(q->lastError().text() + QStringLiteral("\r\ninsert into ") + table_);
    values_.clear();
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
