#include "AdminOutput.h"

#include <cstdio>

#include "data/DataSet.h"
#include "data/NumberFormats.h"

namespace {

void Print(FILE* stream, const QString& text) {
    QString s = text;
    s.replace(QLatin1String("\r\n"), QLatin1String("\n"))
        .replace(QLatin1Char('\r'), QLatin1Char('\n'));
    s = s.trimmed();
    if (s.isEmpty())
        return;
    std::fputs(s.toUtf8().constData(), stream);
    std::fputc('\n', stream);
    std::fflush(stream);
}

}  // namespace

void PrintOut(const QString& text) {
    Print(stdout, text);
}

void PrintErr(const QString& text) {
    Print(stderr, text);
}

int Fail(const QString& text) {
    PrintErr(text);
    return 1;
}

QString CsvField(const QString& text) {
    if (!text.contains(QLatin1Char(',')) && !text.contains(QLatin1Char('"')) &&
        !text.contains(QLatin1Char('\n')) && !text.contains(QLatin1Char('\r')))
        return text;
    return QLatin1Char('"') + QString(text).replace(QLatin1String("\""), QLatin1String("\"\"")) +
           QLatin1Char('"');
}

QString CsvNumber(double value, const QString& format) {
    const QString text = QString::number(value, 'f', DecimalsOf(format));
    bool negativeZero = text.startsWith(QLatin1Char('-'));
    for (int i = 1; negativeZero && i < text.size(); ++i)
        negativeZero = text.at(i) == QLatin1Char('0') || text.at(i) == QLatin1Char('.');
    return negativeZero ? text.mid(1) : text;
}

namespace {

// A number with up to ten decimals, trailing zeros dropped: 0.1 + 0.2 gives "0.3".
QString PlainNumber(double value) {
    QString text = QString::number(value, 'f', 10);
    while (text.endsWith(QLatin1Char('0')))
        text.chop(1);
    if (text.endsWith(QLatin1Char('.')))
        text.chop(1);
    return text == QLatin1String("-0") ? QStringLiteral("0") : text;
}

QString CsvValue(const TField& field, int viewRow) {
    const QVariant value = field.ValueAt(viewRow);
    if (value.isNull())
        return QString();
    switch (field.Kind()) {
        case TFieldKind::Float:
            return field.DisplayFormat.isEmpty() ? PlainNumber(value.toDouble())
                                                 : CsvNumber(value.toDouble(), field.DisplayFormat);
        case TFieldKind::Integer:
            return QString::number(value.toLongLong());
        case TFieldKind::DateTime: {
            const QDateTime stamp = value.toDateTime();
            return stamp.time() == QTime(0, 0)
                       ? stamp.date().toString(Qt::ISODate)
                       : stamp.toString(QStringLiteral("yyyy-MM-dd HH:mm:ss"));
        }
        case TFieldKind::Boolean:
            return value.toBool() ? QStringLiteral("1") : QStringLiteral("0");
        default:
            return CsvField(value.toString());
    }
}

}  // namespace

QStringList CsvOfVisibleColumns(const TDataSet& set) {
    QList<const TField*> fields;
    QStringList header;
    for (int i = 0; i < set.FieldCount(); ++i) {
        if (!set.Field(i)->Visible)
            continue;
        fields << set.Field(i);
        header << CsvField(set.Field(i)->FieldName());
    }
    QStringList lines{header.join(QLatin1Char(','))};
    for (int v = 0; v < set.RecordCount(); ++v) {
        QStringList row;
        for (const TField* f : fields)
            row << CsvValue(*f, v);
        lines << row.join(QLatin1Char(','));
    }
    return lines;
}

bool TStderrPrompter::Ask(TPromptKind, const QString& text) {
    PrintErr(text);
    return false;
}
