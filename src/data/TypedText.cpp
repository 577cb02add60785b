/*
 * Converts between text as the user types or sees it and typed field values, raising EConvertError
 * with a message that quotes the offending text. Empty text reads as 0 for numbers and null for
 * dates, and zero or null values print as empty text, so a blank field round-trips. Numbers use
 * the C locale, and dates and booleans go through FieldValue's parsers.
 */
#include "data/TypedText.h"

#include <QDate>
#include <QDateTime>
#include <QLocale>
#include <cmath>

#include "data/ConvertError.h"
#include "data/FieldValue.h"

namespace TypedText {

namespace {

[[noreturn]] void Fail(const char* pattern, const QString& text) {
    throw EConvertError(QString::fromUtf8(pattern).arg(text));
}

const char* const NotANumber = "\"%1\" 不是有效的数字.";
const char* const NotAnInteger = "\"%1\" 不是有效的整数.";
const char* const NotADate = "\"%1\" 不是有效的日期.";
const char* const NotABoolean = "\"%1\" 不是有效的逻辑值.";

// Numbers as the program writes them: "." before the fraction, no digit grouping.
const QLocale& Numbers() {
    static const QLocale locale = [] {
        QLocale c = QLocale::c();
        // With group separators rejected, "1,234" fails while "1234.5" reads as 1234.5.
        c.setNumberOptions(QLocale::RejectGroupSeparator);
        return c;
    }();
    return locale;
}

}  // namespace

double ToDouble(const QString& text) {
    // Only truly empty text gives 0; text of blanks is trimmed to nothing and fails as not a
    // number.
    if (text.isEmpty())
        return 0;
    bool ok = false;
    const double value = Numbers().toDouble(text.trimmed(), &ok);
    // Also rejects text that parses to an infinite value or NaN.
    if (!ok || !std::isfinite(value))
        Fail(NotANumber, text);
    return value;
}

int ToInteger(const QString& text) {
    if (text.isEmpty())
        return 0;
    bool ok = false;
    // Text outside the int range fails; ToFieldValue reads integers as qint64 instead.
    const int value = Numbers().toInt(text.trimmed(), &ok);
    if (!ok)
        Fail(NotAnInteger, text);
    return value;
}

QVariant ToDate(const QString& text) {
    if (text.isEmpty())
        return QVariant();
    const QDateTime dt = FieldValue::ParseDateTime(text);
    // A text that parses with a time other than 00:00 is refused as a date rather than cut down.
    if (!dt.isValid() || dt.time() != QTime(0, 0))
        Fail(NotADate, text);
    return dt.date();
}

QVariant ToDateTime(const QString& text) {
    if (text.isEmpty())
        return QVariant();
    const QDateTime dt = FieldValue::ParseDateTime(text);
    if (!dt.isValid())
        Fail(NotADate, text);
    return dt;
}

QString DoubleText(double value) {
    return value == 0 ? QString() : FieldValue::FloatText(value);
}

QString IntegerText(qint64 value) {
    return value == 0 ? QString() : QString::number(value);
}

QString DateText(const QVariant& value) {
    if (!value.isValid() || value.isNull())
        return QString();
    const QVariant dt = FieldValue::ToKind(value, TFieldKind::DateTime);
    if (!dt.isValid())
        Fail(NotADate, value.toString());
    // The value goes through DateTime conversion first, then any time of day is dropped from the
    // output.
    return dt.toDateTime().date().toString(QStringLiteral("yyyy-MM-dd"));
}

QString DateTimeText(const QVariant& value) {
    if (!value.isValid() || value.isNull())
        return QString();
    const QVariant dt = FieldValue::ToKind(value, TFieldKind::DateTime);
    if (!dt.isValid())
        Fail(NotADate, value.toString());
    return FieldValue::DateTimeText(dt.toDateTime());
}

QVariant ToFieldValue(const QString& text, TFieldKind kind) {
    switch (kind) {
        case TFieldKind::Text:
        case TFieldKind::Memo:
            // Text and memo keep the text exactly, blanks included, and never become null.
            return text;
        case TFieldKind::Binary:
            return text.toUtf8();
        default:
            break;
    }
    if (text.trimmed().isEmpty())
        return QVariant();
    switch (kind) {
        case TFieldKind::Integer: {
            bool ok = false;
            const qint64 value = Numbers().toLongLong(text.trimmed(), &ok);
            if (!ok)
                Fail(NotAnInteger, text);
            return value;
        }
        case TFieldKind::Float:
            return ToDouble(text);
        case TFieldKind::DateTime:
            return ToDateTime(text);
        case TFieldKind::Boolean: {
            const QVariant flag = FieldValue::ToKind(text, TFieldKind::Boolean);
            if (!flag.isValid())
                Fail(NotABoolean, text);
            return flag;
        }
        default:
            return text;
    }
}

}  // namespace TypedText
