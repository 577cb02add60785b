#include "data/PgRows.h"

#include <libpq-fe.h>

#include <QByteArray>
#include <QDateTime>
#include <QRegularExpression>
#include <QtEndian>
#include <charconv>
#include <cstdio>
#include <cstring>
#include <limits>
#include <string>
#include <vector>

#include "data/FieldValue.h"

namespace {

// Type oids of the built-in types (fixed by PostgreSQL).
enum : Oid {
    BoolOid = 16,
    ByteaOid = 17,
    CharOid = 18,
    NameOid = 19,
    Int8Oid = 20,
    Int2Oid = 21,
    Int4Oid = 23,
    TextOid = 25,
    OidOid = 26,
    Float8Oid = 701,
    UnknownOid = 705,
    BpcharOid = 1042,
    VarcharOid = 1043,
    DateOid = 1082,
    TimeOid = 1083,
    TimestampOid = 1114,
    TimestamptzOid = 1184,
    NumericOid = 1700,
};

bool Readable(Oid type) {
    switch (type) {
        case BoolOid:
        case ByteaOid:
        case CharOid:
        case NameOid:
        case Int8Oid:
        case Int2Oid:
        case Int4Oid:
        case TextOid:
        case OidOid:
        case Float8Oid:
        case UnknownOid:
        case BpcharOid:
        case VarcharOid:
        case DateOid:
        case TimeOid:
        case TimestampOid:
        case TimestamptzOid:
        case NumericOid:
            return true;
        default:
            return false;
    }
}

// Days and microseconds are counted from 2000-01-01 in PostgreSQL's binary form.
constexpr qint64 JulianDay2000 = 2451545;
constexpr qint64 MsecsPerDay = 86400000;

// Microseconds to milliseconds as Qt reads the text of the fraction: to the nearest.
qint64 RoundedMsecs(qint64 usecs) {
    const qint64 shifted = usecs + 500;
    return shifted >= 0 ? shifted / 1000 : -((-shifted + 999) / 1000);
}

// A numeric in binary form as the double its decimal text reads as.
bool NumericValue(const char* p, int size, double* value) {
    if (size < 8)
        return false;
    const int ndigits = qFromBigEndian<qint16>(p);
    const int weight = qFromBigEndian<qint16>(p + 2);
    const quint16 sign = qFromBigEndian<quint16>(p + 4);
    if (sign != 0x0000 && sign != 0x4000)
        return false;  // NaN or an infinity
    if (size < 8 + 2 * ndigits)
        return false;
    std::string text;
    if (sign == 0x4000)
        text += '-';
    auto group = [&](int i) {
        return i >= 0 && i < ndigits ? qFromBigEndian<qint16>(p + 8 + 2 * i) : 0;
    };
    char buf[8];
    if (weight < 0) {
        text += '0';
    } else {
        for (int i = 0; i <= weight; ++i) {
            std::snprintf(buf, sizeof buf, i == 0 ? "%d" : "%04d", group(i));
            text += buf;
        }
    }
    if (ndigits > weight + 1) {
        text += '.';
        for (int i = weight + 1; i < ndigits; ++i) {
            std::snprintf(buf, sizeof buf, "%04d", group(i));
            text += buf;
        }
    }
    const char* begin = text.data() + (text[0] == '-' ? 1 : 0);
    double v = 0;
    if (std::from_chars(begin, text.data() + text.size(), v).ec != std::errc())
        return false;
    *value = text[0] == '-' ? -v : v;
    return true;
}

class TPgRows : public TNativeRows {
public:
    TPgRows(PGconn* conn, QString shownSql, bool ownTransaction, QByteArray cursor)
        : conn_(conn),
          sql_(std::move(shownSql)),
          ownTransaction_(ownTransaction),
          cursor_(std::move(cursor)) {}
    ~TPgRows() override {
        PQclear(res_);
        // Closing the cursor ends the read; an own transaction ends with it.
        if (!failed_)
            Run(ownTransaction_ ? QByteArray("COMMIT") : "CLOSE " + cursor_, PGRES_COMMAND_OK,
                false);
        else if (ownTransaction_)
            Run("ROLLBACK", PGRES_COMMAND_OK, false);
    }

    // Runs the first batch; false when a column's type is not read here.
    bool Start(const QByteArray& sql) {
        QByteArray text;
        if (ownTransaction_)
            text = "BEGIN;\n";
        // The new lines end any line comment at the end of the statement.
        text += "DECLARE " + cursor_ + " BINARY NO SCROLL CURSOR FOR " + sql +
                "\n;\nFETCH FORWARD " + QByteArray::number(FirstBatch) + " FROM " + cursor_;
        Take(Run(text, PGRES_TUPLES_OK, true), FirstBatch);
        const int n = PQnfields(res_);
        types_.resize(size_t(n));
        for (int c = 0; c < n; ++c) {
            types_[size_t(c)] = PQftype(res_, c);
            if (PQfformat(res_, c) != 1 || !Readable(types_[size_t(c)]))
                return false;
        }
        return true;
    }

    int ColumnCount() const override { return int(types_.size()); }
    QString ColumnName(int column) const override {
        return QString::fromUtf8(PQfname(res_, column));
    }
    bool Next() override {
        if (++row_ < rows_)
            return true;
        if (!more_)
            return false;
        Take(Run("FETCH FORWARD " + QByteArray::number(Batch) + " FROM " + cursor_, PGRES_TUPLES_OK,
                 true),
             Batch);
        return ++row_ < rows_;
    }
    TNativeCell Cell(int column) const override {
        TNativeCell c;
        if (PQgetisnull(res_, row_, column))
            return c;
        const char* p = PQgetvalue(res_, row_, column);
        const int size = PQgetlength(res_, row_, column);
        switch (types_[size_t(column)]) {
            case BoolOid:
                c.type = TNativeCell::Boolean;
                c.integer = size > 0 && p[0] != 0;
                break;
            case Int2Oid:
                c.type = TNativeCell::Integer;
                c.integer = qFromBigEndian<qint16>(p);
                break;
            case Int4Oid:
                c.type = TNativeCell::Integer;
                c.integer = qFromBigEndian<qint32>(p);
                break;
            case OidOid:
                c.type = TNativeCell::Integer;
                c.integer = qFromBigEndian<quint32>(p);
                break;
            case Int8Oid:
                c.type = TNativeCell::Integer;
                c.integer = qFromBigEndian<qint64>(p);
                break;
            case Float8Oid: {
                const quint64 bits = qFromBigEndian<quint64>(p);
                c.type = TNativeCell::Float;
                std::memcpy(&c.number, &bits, sizeof bits);
                break;
            }
            case NumericOid:
                if (NumericValue(p, size, &c.number))
                    c.type = TNativeCell::Float;
                break;
            case DateOid: {
                const qint32 days = qFromBigEndian<qint32>(p);
                if (days != std::numeric_limits<qint32>::max() &&
                    days != std::numeric_limits<qint32>::min()) {
                    c.type = TNativeCell::Date;
                    c.integer = days + JulianDay2000;
                }
                break;
            }
            case TimeOid:
                c.type = TNativeCell::Time;
                c.integer = RoundedMsecs(qFromBigEndian<qint64>(p));
                break;
            case TimestampOid:
            case TimestamptzOid: {
                const qint64 usecs = qFromBigEndian<qint64>(p);
                if (usecs == std::numeric_limits<qint64>::max() ||
                    usecs == std::numeric_limits<qint64>::min())
                    break;
                qint64 stamp = JulianDay2000 * MsecsPerDay + RoundedMsecs(usecs);
                if (types_[size_t(column)] == TimestamptzOid) {
                    // A moment in time, shown in the local time of this computer.
                    const qint64 epoch = stamp - QDate(1970, 1, 1).toJulianDay() * MsecsPerDay;
                    stamp = FieldValue::StampOf(
                        QDateTime::fromMSecsSinceEpoch(epoch, Qt::UTC).toLocalTime());
                }
                c.type = TNativeCell::DateTime;
                c.integer = stamp;
                break;
            }
            case ByteaOid:
                c.type = TNativeCell::Blob;
                c.data = p;
                c.size = size;
                break;
            default:
                c.type = TNativeCell::Text;
                c.data = p;
                c.size = size;
                break;
        }
        return c;
    }

private:
    static constexpr int FirstBatch = 1000;
    static constexpr int Batch = 20000;

    PGresult* Run(const QByteArray& text, ExecStatusType wanted, bool raise) {
        PGresult* r = PQexec(conn_, text.constData());
        if (PQresultStatus(r) == wanted)
            return r;
        const QString why =
            QString::fromUtf8(r ? PQresultErrorMessage(r) : PQerrorMessage(conn_)).trimmed();
        PQclear(r);
        failed_ = true;
        if (raise)
            throw EDatabaseError(why + QStringLiteral("\r\n") + sql_);
        return nullptr;
    }

    void Take(PGresult* r, int asked) {
        PQclear(res_);
        res_ = r;
        rows_ = PQntuples(r);
        row_ = -1;
        more_ = rows_ == asked;
    }

    PGconn* conn_;
    QString sql_;
    bool ownTransaction_;
    QByteArray cursor_;
    PGresult* res_ = nullptr;
    std::vector<Oid> types_;
    int rows_ = 0;
    int row_ = -1;
    bool more_ = false;
    bool failed_ = false;
};

// Only a plain select can be read through a cursor.
bool IsSelect(const QString& sql) {
    static const QRegularExpression select(QStringLiteral("^[\\s(]*select\\b"),
                                           QRegularExpression::CaseInsensitiveOption);
    return select.match(sql).hasMatch();
}

}  // namespace

std::unique_ptr<TNativeRows> OpenPgRows(pg_conn* connection, const QString& sql,
                                        const QString& shownSql) {
    if (!IsSelect(sql))
        return nullptr;
    bool own = false;
    switch (PQtransactionStatus(connection)) {
        case PQTRANS_IDLE:
            own = true;
            break;
        case PQTRANS_INTRANS:
            break;
        default:  // a command in progress, or a failed transaction: Qt's driver reports it
            return nullptr;
    }
    static quint64 cursors = 0;
    auto rows = std::make_unique<TPgRows>(connection, shownSql, own,
                                          "lumora_rows_" + QByteArray::number(++cursors));
    if (!rows->Start(sql.toUtf8()))
        return nullptr;
    return rows;
}
