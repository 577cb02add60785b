#pragma once

#include <QString>
#include <QVariant>

#include "data/DataSet.h"

// Typed values read from and written to the text of an input box, in the program's number and
// date formats. A text that is not a value of the kind throws EConvertError with the message
// the user sees, naming the text.
namespace TypedText {

// Empty gives 0; otherwise a number ("\"%s\" 不是有效的数字.").
double ToDouble(const QString& text);
// Empty gives 0; otherwise a whole number in the 32-bit range ("\"%s\" 不是有效的整数.").
int ToInteger(const QString& text);
// Empty gives Null; otherwise a QDate in yyyy-mm-dd ("\"%s\" 不是有效的日期.").
QVariant ToDate(const QString& text);
// Empty gives Null; otherwise a QDateTime, a date with an optional time of day (same message).
QVariant ToDateTime(const QString& text);

// 0 gives an empty text, so a zero price shows as an empty box; else the shortest form.
QString DoubleText(double value);
QString IntegerText(qint64 value);
// Null gives an empty text; a date as yyyy-mm-dd, a date-time as yyyy-mm-dd hh:mm:ss (without
// the time when it is midnight). A value that is not a date throws the date message.
QString DateText(const QVariant& value);
QString DateTimeText(const QVariant& value);

// The value a field of the kind takes from the text: empty text is Null except for texts;
// numbers, dates and booleans throw their message when the text is none of them.
QVariant ToFieldValue(const QString& text, TFieldKind kind);

}  // namespace TypedText
