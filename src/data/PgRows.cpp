/*
 * Reads select results from PostgreSQL through libpq instead of QSqlQuery. OpenPgRows vets the
 * statement; TPgRows prepares it to learn the column names and type oids, then runs it wrapped in
 * COPY ... TO STDOUT in binary form. Each Next fetches one copy row into a buffer and records
 * where each cell's bytes lie, and Cell decodes those bytes by type oid into a TNativeCell that
 * points into the buffer. The buffer is freed on the next Next, so a cell lasts only until then. A
 * failure ends the copy and throws EDatabaseError with the shown SQL appended.
 */
#include "data/PgRows.h"

#include <libpq-fe.h>

#include <QByteArray>
#include <QDateTime>
#include <QRegularExpression>
#include <QStringList>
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

// The types that Cell decodes. Any other column type makes Describe fail and OpenPgRows return
// null. Char, name, text, unknown, bpchar and varchar take Cell's text branch.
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
    // Adds half a millisecond, then divides rounding toward minus infinity: 1500 us gives 2, 1499
    // gives 1, and -1500 gives -1 (shifted -1000).
    const qint64 shifted = usecs + 500;
    return shifted >= 0 ? shifted / 1000 : -((-shifted + 999) / 1000);
}

// A numeric in binary form as the double its decimal text reads as.
bool NumericValue(const char* p, int size, double* value) {
    // The header is four 16-bit fields (ndigits, weight, sign, display scale), so fewer than 8
    // bytes is no number.
    if (size < 8)
        return false;
    // Each group is a base-10000 digit; weight is the power of 10000 of the first group.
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
    // Groups outside 0..ndigits-1 read as 0: trailing ones the server dropped, and leading ones of
    // a small fraction.
    auto group = [&](int i) {
        return i >= 0 && i < ndigits ? qFromBigEndian<qint16>(p + 8 + 2 * i) : 0;
    };
    char buf[8];
    if (weight < 0) {
        text += '0';
    } else {
        // The first group is printed unpadded and later ones as four digits: groups 12 and 345
        // with weight 1 give 120345.
        for (int i = 0; i <= weight; ++i) {
            std::snprintf(buf, sizeof buf, i == 0 ? "%d" : "%04d", group(i));
            text += buf;
        }
    }
    // A negative weight starts the fraction at a negative index: weight -1 with group 5000 gives
    // 0.5000, and weight -2 with group 5 gives 0.00000005.
    if (ndigits > weight + 1) {
        text += '.';
        for (int i = weight + 1; i < ndigits; ++i) {
            std::snprintf(buf, sizeof buf, "%04d", group(i));
            text += buf;
        }
    }
    const char* begin = text.data() + (text[0] == '-' ? 1 : 0);
    double v = 0;
    // from_chars gives the nearest double to the decimal text.
    if (std::from_chars(begin, text.data() + text.size(), v).ec != std::errc())
        return false;
    *value = text[0] == '-' ? -v : v;
    return true;
}

// Reads the rows of COPY (select) TO STDOUT in binary form: the server sends row after row
// while this side stores them, and a row's cells are in each type's binary form.
class TPgRows : public TNativeRows {
public:
    TPgRows(PGconn* conn, QString shownSql) : conn_(conn), sql_(std::move(shownSql)) {}
    ~TPgRows() override {
        PQfreemem(buffer_);
        // A copy not read to its end is abandoned by reading the rest.
        if (copying_) {
            char* rest = nullptr;
            // Drains every remaining row, then Finish collects results without raising, since a
            // throwing destructor would terminate the program.
            while (PQgetCopyData(conn_, &rest, 0) > 0)
                PQfreemem(rest);
            Finish(false);
        }
    }

    // The names and types of the columns, from the statement described; false when a type is
    // not read here (nothing has run then).
    bool Describe(const QByteArray& sql) {
        // Prepares the unnamed statement without running it; Check throws on failure, otherwise
        // the result is freed.
        PQclear(Check(PQprepare(conn_, "", sql.constData(), 0, nullptr), PGRES_COMMAND_OK));
        PGresult* r = Check(PQdescribePrepared(conn_, ""), PGRES_COMMAND_OK);
        const int n = PQnfields(r);
        for (int c = 0; c < n; ++c) {
            names_ << QString::fromUtf8(PQfname(r, c));
            types_.push_back(PQftype(r, c));
        }
        PQclear(r);
        for (Oid type : types_)
            if (!Readable(type))
                return false;
        // One span per column; Next fills them for each row.
        cells_.resize(types_.size());
        return true;
    }

    void Start(const QByteArray& sql) {
        // The new line ends any line comment at the end of the statement.
        PQclear(
            Check(PQexec(conn_, "COPY (" + sql + "\n) TO STDOUT (FORMAT binary)"), PGRES_COPY_OUT));
        // From here until Finish the connection is busy with the copy; Next and the destructor
        // rely on this flag.
        copying_ = true;
    }

    int ColumnCount() const override { return int(types_.size()); }
    QString ColumnName(int column) const override { return names_.value(column); }
    bool Next() override {
        // After Finish, whether at the end of the data or on a failure, Next keeps returning
        // false.
        if (!copying_)
            return false;
        // Freeing the previous row ends the life of every pointer that Cell handed out for it.
        PQfreemem(buffer_);
        buffer_ = nullptr;
        // A blocking read: the size of one row, -1 at the end of the copy, -2 on an error.
        const int size = PQgetCopyData(conn_, &buffer_, 0);
        if (size == -1) {  // all rows sent
            Finish(true);
            return false;
        }
        if (size < 0)
            Fail(QString::fromUtf8(PQerrorMessage(conn_)).trimmed());
        const char* p = buffer_;
        const char* const end = buffer_ + size;
        if (!headerRead_) {
            // "PGCOPY\n\377\r\n\0", flags, then the length of an extension to skip.
            if (size < 19 || std::memcmp(p, "PGCOPY\n\377\r\n", 10) != 0)
                Fail(QStringLiteral("unexpected COPY header"));
            // Skips the 11-byte signature and the 4 bytes of flags. 19 bytes is the least a header
            // takes.
            p += 15;
            p += 4 + qFromBigEndian<qint32>(p);
            headerRead_ = true;
        }
        if (end - p < 2)
            Fail(QStringLiteral("short COPY row"));
        const int count = qFromBigEndian<qint16>(p);
        p += 2;
        // A field count of -1 marks the trailer; the recursive read then gets -1 and runs Finish.
        if (count == -1)  // the trailer
            return Next();
        // Every row must carry one cell per described column.
        if (count != int(types_.size()))
            Fail(QStringLiteral("COPY row of %1 cells for %2 columns")
                     .arg(count)
                     .arg(types_.size()));
        for (TSpan& cell : cells_) {
            if (end - p < 4)
                Fail(QStringLiteral("short COPY row"));
            // A length of -1 is Null and no bytes follow; the negative size makes Cell return
            // Null.
            cell.size = qFromBigEndian<qint32>(p);
            p += 4;
            cell.data = p;
            if (cell.size > 0) {
                if (end - p < cell.size)
                    Fail(QStringLiteral("short COPY row"));
                p += cell.size;
            }
        }
        return true;
    }
    TNativeCell Cell(int column) const override {
        TNativeCell c;
        const TSpan& cell = cells_[size_t(column)];
        // A Null cell keeps type Null.
        if (cell.size < 0)
            return c;
        const char* p = cell.data;
        const int size = cell.size;
        switch (types_[size_t(column)]) {
            case BoolOid:
                c.type = TNativeCell::Boolean;
                // A nonzero first byte is true; an empty value reads as false.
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
                // An oid is an unsigned 32-bit value, so it is read as quint32 and fits in qint64
                // without its sign flipping.
                c.integer = qFromBigEndian<quint32>(p);
                break;
            case Int8Oid:
                c.type = TNativeCell::Integer;
                c.integer = qFromBigEndian<qint64>(p);
                break;
            case Float8Oid: {
                const quint64 bits = qFromBigEndian<quint64>(p);
                c.type = TNativeCell::Float;
                // The bits are copied, not converted, since the wire form is the double's IEEE 754
                // bits in big-endian order.
                std::memcpy(&c.number, &bits, sizeof bits);
                break;
            }
            case NumericOid:
                // NaN, infinities and malformed data leave the cell Null.
                if (NumericValue(p, size, &c.number))
                    c.type = TNativeCell::Float;
                break;
            case DateOid: {
                const qint32 days = qFromBigEndian<qint32>(p);
                // The extreme values are the server's infinite dates, which stay Null.
                if (days != std::numeric_limits<qint32>::max() &&
                    days != std::numeric_limits<qint32>::min()) {
                    c.type = TNativeCell::Date;
                    // Day 0 is 2000-01-01, Julian day 2451545, so day 1 gives 2451546.
                    c.integer = days + JulianDay2000;
                }
                break;
            }
            case TimeOid:
                c.type = TNativeCell::Time;
                // Microseconds since midnight, rounded to milliseconds.
                c.integer = RoundedMsecs(qFromBigEndian<qint64>(p));
                break;
            case TimestampOid:
            case TimestamptzOid: {
                const qint64 usecs = qFromBigEndian<qint64>(p);
                if (usecs == std::numeric_limits<qint64>::max() ||
                    usecs == std::numeric_limits<qint64>::min())
                    break;
                // The stamp counts milliseconds from the start of Julian day 0, so 2000-01-01
                // 00:00:00.001 gives 2451545 × 86400000 + 1.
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
                // The remaining readable types arrive as their raw bytes and are read as UTF-8
                // text.
                c.type = TNativeCell::Text;
                c.data = p;
                c.size = size;
                break;
        }
        return c;
    }

private:
    struct TSpan {
        const char* data = nullptr;
        int size = -1;  // -1: Null
    };

    // Returns r when its status is the wanted one. Otherwise it frees r and throws the server's
    // message (or the connection's, when r is null) followed by the shown SQL.
    PGresult* Check(PGresult* r, ExecStatusType wanted) {
        if (PQresultStatus(r) == wanted)
            return r;
        const QString why =
            QString::fromUtf8(r ? PQresultErrorMessage(r) : PQerrorMessage(conn_)).trimmed();
        PQclear(r);
        throw EDatabaseError(why + QStringLiteral("\r\n") + sql_);
    }

    // Ends the copy: the command's own result, then none. Throws the failure when raise is set.
    void Finish(bool raise) {
        // Cleared first, so that a throw below cannot make Next or the destructor drain again.
        copying_ = false;
        QString why;
        // PQgetResult is called until it returns null, which frees the connection for its next
        // command; only the first error is kept.
        while (PGresult* r = PQgetResult(conn_)) {
            if (PQresultStatus(r) != PGRES_COMMAND_OK && why.isEmpty())
                why = QString::fromUtf8(PQresultErrorMessage(r)).trimmed();
            PQclear(r);
        }
        if (raise && !why.isEmpty())
            throw EDatabaseError(why + QStringLiteral("\r\n") + sql_);
    }

    [[noreturn]] void Fail(const QString& why) {
        // Drains without raising, so that the reason given here is the one thrown.
        Finish(false);
        throw EDatabaseError(why + QStringLiteral("\r\n") + sql_);
    }

    PGconn* conn_;
    // The statement text that error messages carry, which may differ from the SQL that runs.
    QString sql_;
    QStringList names_;
    std::vector<Oid> types_;
    std::vector<TSpan> cells_;
    // The current row's copy data, owned until the next Next or destruction.
    char* buffer_ = nullptr;
    bool copying_ = false;
    bool headerRead_ = false;
};

// Only a plain select, one statement, is read through a copy.
bool IsOneSelect(const QString& sql) {
    // Allows leading whitespace and parentheses: "(select ..." qualifies, "with ..." does not.
    static const QRegularExpression select(QStringLiteral("^[\\s(]*select\\b"),
                                           QRegularExpression::CaseInsensitiveOption);
    // Any ';' is refused, even inside a string literal, which keeps a second statement out of the
    // COPY wrapper.
    return select.match(sql).hasMatch() && !sql.contains(QLatin1Char(';'));
}

}  // namespace

std::unique_ptr<TNativeRows> OpenPgRows(pg_conn* connection, const QString& sql,
                                        const QString& shownSql) {
    QString text = sql.trimmed();
    // Trailing semicolons are stripped first: "select 1 ;;" becomes "select 1".
    while (text.endsWith(QLatin1Char(';')))
        text = text.chopped(1).trimmed();
    // Null means this path does not apply; nothing has been sent to the server.
    if (!IsOneSelect(text))
        return nullptr;
    // A command in progress, or a failed transaction: Qt's driver reports it.
    const PGTransactionStatusType state = PQtransactionStatus(connection);
    // Only an idle connection, or one in a transaction that has not failed, is used.
    if (state != PQTRANS_IDLE && state != PQTRANS_INTRANS)
        return nullptr;
    auto rows = std::make_unique<TPgRows>(connection, shownSql);
    const QByteArray utf8 = text.toUtf8();
    // The statement is prepared but has not run; an unreadable column type gives null.
    if (!rows->Describe(utf8))
        return nullptr;
    // Start throws when the COPY cannot begin, and rows is then destroyed with copying_ still
    // false.
    rows->Start(utf8);
    return rows;
}
