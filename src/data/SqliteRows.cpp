/*
 * Runs one SQL statement on an SQLite connection through the sqlite3 API and exposes its rows as
 * TNativeRows. OpenSqliteRows prepares the text and binds each named parameter by case-insensitive
 * name, converting values with Bind. It returns nullptr for text it does not handle, so the caller
 * can fall back to other code. TSqliteRows owns the prepared statement: Next steps it, and Cell
 * reads typed values from the current row without copying them.
 */
#include "data/SqliteRows.h"

#include <sqlite3.h>

namespace {

class TSqliteRows : public TNativeRows {
public:
    TSqliteRows(sqlite3* db, sqlite3_stmt* statement, const QString& shownSql)
        : db_(db), st_(statement), sql_(shownSql), columns_(sqlite3_column_count(statement)) {}
    // The finalize call also runs on each early nullptr return in OpenSqliteRows, because the rows
    // object is made before those checks.
    ~TSqliteRows() override { sqlite3_finalize(st_); }

    int ColumnCount() const override { return columns_; }
    QString ColumnName(int column) const override {
        return QString::fromUtf8(sqlite3_column_name(st_, column));
    }
    bool Next() override {
        const int rc = sqlite3_step(st_);
        if (rc == SQLITE_ROW)
            return true;
        if (rc == SQLITE_DONE)
            return false;
        // Any result other than ROW or DONE becomes an EDatabaseError: the connection's message,
        // then the shown SQL on a new line.
        throw EDatabaseError(QString::fromUtf8(sqlite3_errmsg(db_)) + QStringLiteral("\r\n") +
                             sql_);
    }
    // Text and blob cells point into SQLite's own buffer, which stays valid only until the next
    // step or finalize.
    TNativeCell Cell(int column) const override {
        TNativeCell c;
        switch (sqlite3_column_type(st_, column)) {
            case SQLITE_INTEGER:
                c.type = TNativeCell::Integer;
                c.integer = sqlite3_column_int64(st_, column);
                break;
            case SQLITE_FLOAT:
                c.type = TNativeCell::Float;
                c.number = sqlite3_column_double(st_, column);
                break;
            case SQLITE_TEXT:
                c.type = TNativeCell::Text;
                // The text is fetched before its byte count, so the count is that of the UTF-8
                // form just returned.
                c.data = reinterpret_cast<const char*>(sqlite3_column_text(st_, column));
                c.size = sqlite3_column_bytes(st_, column);
                break;
            case SQLITE_BLOB:
                c.type = TNativeCell::Blob;
                c.data = static_cast<const char*>(sqlite3_column_blob(st_, column));
                c.size = sqlite3_column_bytes(st_, column);
                break;
            // A NULL value leaves the cell as default-constructed.
            default:
                break;
        }
        return c;
    }

private:
    sqlite3* db_;
    sqlite3_stmt* st_;
    QString sql_;
    int columns_;
};

// As Qt's SQLite driver binds a value: a null value or a null text as NULL, whole numbers and
// booleans as integers, doubles as reals, byte arrays as blobs, anything else as its text.
int Bind(sqlite3_stmt* st, int index, const QVariant& v) {
    // The extra tests catch a variant that holds a null QString or QByteArray, which isNull alone
    // need not report.
    if (v.isNull() || (v.typeId() == QMetaType::QString && v.toString().isNull()) ||
        (v.typeId() == QMetaType::QByteArray && v.toByteArray().isNull()))
        return sqlite3_bind_null(st, index);
    switch (v.typeId()) {
        case QMetaType::QByteArray: {
            const QByteArray bytes = v.toByteArray();
            // SQLITE_TRANSIENT makes SQLite copy the bytes, which is required because the local
            // array is destroyed when the function returns.
            return sqlite3_bind_blob(st, index, bytes.constData(), int(bytes.size()),
                                     SQLITE_TRANSIENT);
        }
        case QMetaType::Int:
        case QMetaType::Bool:
            return sqlite3_bind_int(st, index, v.toInt());
        case QMetaType::Double:
            return sqlite3_bind_double(st, index, v.toDouble());
        // An unsigned int such as 4000000000 does not fit sqlite3_bind_int, so it is bound as a
        // 64-bit value.
        case QMetaType::UInt:
        case QMetaType::LongLong:
            return sqlite3_bind_int64(st, index, v.toLongLong());
        default: {
            const QByteArray text = v.toString().toUtf8();
            return sqlite3_bind_text(st, index, text.constData(), int(text.size()),
                                     SQLITE_TRANSIENT);
        }
    }
}

}  // namespace

std::unique_ptr<TNativeRows> OpenSqliteRows(sqlite3* db, const QString& sql,
                                            const QString& shownSql, const TDBParameters& params) {
    const QByteArray text = sql.toUtf8();
    sqlite3_stmt* st = nullptr;
    const char* tail = nullptr;
    // QByteArray text is NUL-terminated, so size()+1 passes the terminator along with the
    // statement.
    if (sqlite3_prepare_v2(db, text.constData(), int(text.size()) + 1, &st, &tail) != SQLITE_OK) {
        const QString why = QString::fromUtf8(sqlite3_errmsg(db));
        // On failure st is normally null, and finalizing a null statement does nothing.
        sqlite3_finalize(st);
        throw EDatabaseError(why + QStringLiteral("\r\n") + shownSql);
    }
    if (!st)  // no statement at all (only blanks or comments)
        return nullptr;
    auto rows = std::make_unique<TSqliteRows>(db, st, shownSql);
    // A non-blank tail means a second statement follows, which this path does not run.
    if (tail && !QByteArray(tail).trimmed().isEmpty())
        return nullptr;
    const int count = sqlite3_bind_parameter_count(st);
    for (int i = 1; i <= count; ++i) {
        const char* name = sqlite3_bind_parameter_name(st, i);
        // Only ':name' placeholders are matched; '?' and other prefixes give nullptr.
        if (!name || name[0] != ':')
            return nullptr;
        const QString wanted = QString::fromUtf8(name + 1);
        const TDBParameter* found = nullptr;
        // With duplicate names in params, the first match wins.
        for (const TDBParameter& p : params)
            if (!found && p.Name.compare(wanted, Qt::CaseInsensitive) == 0)
                found = &p;
        if (!found)
            return nullptr;
        if (Bind(st, i, found->Value) != SQLITE_OK)
            throw EDatabaseError(QString::fromUtf8(sqlite3_errmsg(db)) + QStringLiteral("\r\n") +
                                 shownSql);
    }
    return rows;
}
