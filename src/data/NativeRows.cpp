/*
 * Turns one native cell into the QVariant that QSqlQuery would give, choosing the Qt type from the
 * cell's tag.
 */
#include "data/NativeRows.h"

#include <QByteArray>
#include <QDate>
#include <QDateTime>
#include <QTime>

#include "data/FieldValue.h"

QVariant TNativeRows::QtValue(int column) const {
    const TNativeCell c = Cell(column);
    switch (c.type) {
        case TNativeCell::Null:
            return QVariant();
        case TNativeCell::Integer:
            return QVariant(c.integer);
        case TNativeCell::Float:
            return QVariant(c.number);
        case TNativeCell::Boolean:
            // Any nonzero integer reads as true.
            return QVariant(c.integer != 0);
        case TNativeCell::Text:
            // The bytes are copied into the QString or QByteArray, since data is only valid until
            // the next row.
            return QVariant(QString::fromUtf8(c.data, c.size));
        case TNativeCell::Blob:
            return QVariant(QByteArray(c.data, c.size));
        case TNativeCell::Date:
            return QVariant(QDate::fromJulianDay(c.integer));
        case TNativeCell::DateTime:
            return QVariant(FieldValue::DateTimeOfStamp(c.integer));
        case TNativeCell::Time:
            // Milliseconds of one day, at most 86,400,000, fit in an int.
            return QVariant(QTime::fromMSecsSinceStartOfDay(int(c.integer)));
    }
    // Reached only for a tag outside the enum.
    return QVariant();
}
