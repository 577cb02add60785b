// Comma-separated text as one sheet named after the file. The encoding is UTF-8 when the
// file starts with its byte order mark or is valid UTF-8 throughout, else GBK (what a Chinese
// Windows spreadsheet program writes). Fields follow RFC 4180: a quoted field may hold commas,
// line breaks and doubled quotes.
#include <QFile>
#include <QFileInfo>
#include <QStringDecoder>

#include "data/Gbk.h"
#include "widgets/Workbook.h"

namespace {

QString DecodeText(const QByteArray& bytes) {
    if (bytes.startsWith("\xEF\xBB\xBF"))
        return QString::fromUtf8(bytes.mid(3));
    QStringDecoder utf8(QStringDecoder::Utf8, QStringDecoder::Flag::Stateless);
    const QString text = utf8.decode(bytes);
    if (!utf8.hasError())
        return text;
    return FromGbk(bytes);
}

// Splits the text into rows of fields; a line that is empty is a row with no cells.
TSheetRows ParseCsv(const QString& text) {
    TSheetRows rows;
    TSheetRow row{1, {}};
    QString field;
    bool quoted = false;     // inside a quoted field
    bool wasQuoted = false;  // the field was quoted (an empty "" is an empty text)
    bool anyField = false;   // the line has a separator or a character
    int line = 1;
    auto endField = [&] {
        row.Cells << (field.isEmpty() && !wasQuoted ? QVariant() : QVariant(field));
        field.clear();
        wasQuoted = false;
    };
    auto endRow = [&] {
        if (anyField) {
            endField();
            while (!row.Cells.isEmpty() && row.Cells.last().isNull())
                row.Cells.removeLast();
        }
        if (!row.Cells.isEmpty())
            rows << row;
        row = TSheetRow{line + 1, {}};
        anyField = false;
    };
    const qsizetype n = text.size();
    for (qsizetype i = 0; i < n; ++i) {
        const QChar ch = text[i];
        if (quoted) {
            if (ch == QLatin1Char('"')) {
                if (i + 1 < n && text[i + 1] == QLatin1Char('"')) {
                    field += ch;
                    ++i;
                } else {
                    quoted = false;
                }
            } else {
                if (ch == QLatin1Char('\n'))
                    ++line;
                field += ch;
            }
            continue;
        }
        if (ch == QLatin1Char('"') && field.isEmpty() && !wasQuoted) {
            quoted = wasQuoted = anyField = true;
        } else if (ch == QLatin1Char(',')) {
            anyField = true;
            endField();
        } else if (ch == QLatin1Char('\r') || ch == QLatin1Char('\n')) {
            if (ch == QLatin1Char('\r') && i + 1 < n && text[i + 1] == QLatin1Char('\n'))
                ++i;
            endRow();
            ++line;
        } else {
            anyField = true;
            field += ch;
        }
    }
    endRow();
    return rows;
}

class TCsvWorkbook : public TWorkbook {
public:
    TCsvWorkbook(const QString& name, TSheetRows rows) : name_(name), rows_(std::move(rows)) {}
    QStringList SheetNames() const override { return {name_}; }
    bool ReadSheet(const QString& name, TSheetRows& rows, QString* error) override {
        if (name != name_) {
            if (error)
                *error = QStringLiteral("没有工作表%1").arg(name);
            return false;
        }
        rows = rows_;
        return true;
    }

private:
    QString name_;
    TSheetRows rows_;
};

}  // namespace

std::unique_ptr<TWorkbook> WorkbookReaders::OpenCsv(const QString& path, QString* error) {
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) {
        if (error)
            *error = QStringLiteral("不能读取%1: %2").arg(path, file.errorString());
        return nullptr;
    }
    return std::make_unique<TCsvWorkbook>(QFileInfo(path).completeBaseName(),
                                          ParseCsv(DecodeText(file.readAll())));
}
