#pragma once

#include <QString>
#include <QVariant>
#include <memory>

// One cell of a result row as the back end's own client library hands it over.
struct TNativeCell {
    enum Type : quint8 { Null, Integer, Float, Boolean, Text, Blob, Date, DateTime, Time };
    Type type = Null;
    // Integer and Boolean (0 or 1); Date: the Julian day; DateTime: the wall-clock stamp of
    // FieldValue::StampOf; Time: milliseconds since midnight.
    qint64 integer = 0;
    double number = 0;           // Float
    const char* data = nullptr;  // Text (UTF-8) and Blob, valid until the next row
    int size = 0;
};

// The rows of a select read through the back end's client library (sqlite3, libpq) instead
// of QSqlQuery, which makes a QVariant of every value and costs several microseconds a row.
// Every cell reads as the QVariant that QSqlQuery would have given for it (QtValue), only
// without making one.
class TNativeRows {
public:
    virtual ~TNativeRows() = default;
    virtual int ColumnCount() const = 0;
    virtual QString ColumnName(int column) const = 0;
    // Moves to the next row; false after the last. Throws EDatabaseError ("provider
    // message\r\nSQL") when the statement fails meanwhile.
    virtual bool Next() = 0;
    virtual TNativeCell Cell(int column) const = 0;

    // The value of a cell of the current row as QSqlQuery gives it.
    QVariant QtValue(int column) const;
};
