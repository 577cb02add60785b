#include "data/CellWriter.h"

#include <QDate>
#include <cmath>
#include <cstring>

#include "data/ColumnStore.h"
#include "data/FieldValue.h"
#include "data/NativeRows.h"

namespace {

constexpr qint64 MsecsPerDay = 86400000;

int Digits(const char* p, int n) {
    int v = 0;
    for (int i = 0; i < n; ++i) {
        if (p[i] < '0' || p[i] > '9')
            return -1;
        v = v * 10 + (p[i] - '0');
    }
    return v;
}

// "yyyy-mm-dd" or "yyyy-mm-dd hh:mm:ss", the forms dates are stored in; false for any other
// text (the general reader takes it then).
bool PlainDateText(const char* p, int size, qint64* stamp) {
    if ((size != 10 && size != 19) || p[4] != '-' || p[7] != '-')
        return false;
    const int y = Digits(p, 4), m = Digits(p + 5, 2), d = Digits(p + 8, 2);
    if (y < 0 || m < 0 || d < 0)
        return false;
    const QDate date(y, m, d);
    if (!date.isValid())
        return false;
    qint64 ms = 0;
    if (size == 19) {
        if (p[10] != ' ' || p[13] != ':' || p[16] != ':')
            return false;
        const int h = Digits(p + 11, 2), mi = Digits(p + 14, 2), s = Digits(p + 17, 2);
        if (h < 0 || h > 23 || mi < 0 || mi > 59 || s < 0 || s > 59)
            return false;
        ms = ((h * 60 + mi) * 60 + s) * 1000;
    }
    *stamp = date.toJulianDay() * MsecsPerDay + ms;
    return true;
}

}  // namespace

TCellWriter::TCellWriter(TColumnStore& store, int columns)
    : store_(store), lastDate_(size_t(columns)) {}

void TCellWriter::Write(int col, TFieldKind kind, int raw, const TNativeRows& rows, int column) {
    const TNativeCell c = rows.Cell(column);
    switch (c.type) {
        case TNativeCell::Null:
            return;
        case TNativeCell::Integer:
            if (kind == TFieldKind::Integer) {
                store_.SetInteger(col, raw, c.integer);
                return;
            }
            if (kind == TFieldKind::Float) {
                store_.SetFloat(col, raw, double(c.integer));
                return;
            }
            if (kind == TFieldKind::Boolean) {
                store_.SetBoolean(col, raw, c.integer != 0);
                return;
            }
            break;
        case TNativeCell::Float:
            if (kind == TFieldKind::Float) {
                store_.SetFloat(col, raw, c.number);
                return;
            }
            if (kind == TFieldKind::Integer) {
                // As FieldValue::ToKind rounds a double into an integer field.
                if (std::isfinite(c.number) && std::fabs(c.number) <= 9.2e18)
                    store_.SetInteger(col, raw, std::llround(c.number));
                return;
            }
            break;
        case TNativeCell::Boolean:
            if (kind == TFieldKind::Boolean) {
                store_.SetBoolean(col, raw, c.integer != 0);
                return;
            }
            break;
        case TNativeCell::Text:
            if (kind == TFieldKind::Text || kind == TFieldKind::Memo) {
                store_.SetTextUtf8(col, raw, c.data, c.size);
                return;
            }
            if (kind == TFieldKind::DateTime) {
                WriteDateText(col, raw, c.data, c.size, rows, column);
                return;
            }
            break;
        case TNativeCell::Blob:
            if (kind == TFieldKind::Binary) {
                store_.SetBytes(col, raw, c.data, c.size);
                return;
            }
            break;
        case TNativeCell::Date:
            if (kind == TFieldKind::DateTime) {
                store_.SetStamp(col, raw, c.integer * MsecsPerDay);
                return;
            }
            break;
        case TNativeCell::DateTime:
            if (kind == TFieldKind::DateTime) {
                store_.SetStamp(col, raw, c.integer);
                return;
            }
            break;
        case TNativeCell::Time:
            break;
    }
    WriteConverted(col, kind, raw, rows, column);
}

void TCellWriter::WriteDateText(int col, int raw, const char* text, int size,
                                const TNativeRows& rows, int column) {
    TLastDate& last = lastDate_[size_t(col)];
    if (!last.valid || last.text.size() != size_t(size) ||
        std::memcmp(last.text.data(), text, size_t(size)) != 0) {
        last.isDate = PlainDateText(text, size, &last.stamp) ||
                      FieldValue::ToStamp(rows.QtValue(column), &last.stamp);
        last.text.assign(text, size_t(size));
        last.valid = true;
    }
    if (last.isDate)
        store_.SetStamp(col, raw, last.stamp);
}

void TCellWriter::WriteConverted(int col, TFieldKind kind, int raw, const TNativeRows& rows,
                                 int column) {
    const QVariant value = rows.QtValue(column);
    if (kind == TFieldKind::DateTime) {
        qint64 stamp;
        if (FieldValue::ToStamp(value, &stamp))
            store_.SetStamp(col, raw, stamp);
        return;
    }
    store_.Set(col, raw, FieldValue::ToKind(value, kind));
}
