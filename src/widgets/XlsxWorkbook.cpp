// .xlsx: a zip of XML parts. The workbook part lists the sheets and, through its relations,
// the part of each; cells refer to shared strings and to cell formats, and a number whose
// format shows a date is a date.
#include <QDate>
#include <QDateTime>
#include <QHash>
#include <QSet>
#include <QXmlStreamReader>
#include <cmath>

#include "widgets/Workbook.h"
#include "widgets/ZipArchive.h"

namespace {

// Builds the reader's common "cannot read workbook" message from the path and a reason.
QString Unreadable(const QString& path, const QString& why) {
    return QStringLiteral("不能读取工作簿%1: %2").arg(path, why);
}

// "BC12" -> 54 (0-based column), -1 when there are no letters.
int ColumnOf(QStringView ref) {
    // Column letters count in base 26 with no zero digit, and only upper-case A to Z are letters:
    // "AA" gives 1*26+1 = 27, returned as 26.
    int col = 0;
    int letters = 0;
    for (QChar ch : ref) {
        if (ch < QLatin1Char('A') || ch > QLatin1Char('Z'))
            break;
        col = col * 26 + (ch.unicode() - 'A' + 1);
        ++letters;
    }
    return letters ? col - 1 : -1;
}

// Whether a number format code shows a date or time: a d, m, y, h or s outside quoted text,
// escapes and bracketed parts ("[Red]", "[$-804]"; "[h]" is elapsed time, still a time).
bool IsDateFormat(const QString& code) {
    bool quoted = false;
    for (qsizetype i = 0; i < code.size(); ++i) {
        const QChar ch = code[i];
        if (quoted) {
            // Inside quotes every character is literal text, until the closing quote ends the
            // quoted run.
            quoted = ch != QLatin1Char('"');
            continue;
        }
        if (ch == QLatin1Char('"')) {
            quoted = true;
        } else if (ch == QLatin1Char('\\') || ch == QLatin1Char('_') || ch == QLatin1Char('*')) {
            // A backslash escapes the next character, and _ and * pad with the next character, so
            // that character is skipped: "\d" or "_m" shows no date.
            ++i;
        } else if (ch == QLatin1Char('[')) {
            const qsizetype end = code.indexOf(QLatin1Char(']'), i);
            // A bracket that is never closed ends the check with false.
            if (end < 0)
                return false;
            const QString inner = code.mid(i + 1, end - i - 1).toLower();
            // Bracketed elapsed-time codes count as time. Any other bracketed part, such as a
            // color or a locale, is jumped over whole by setting i to its end.
            if (inner == QLatin1String("h") || inner == QLatin1String("hh") ||
                inner == QLatin1String("m") || inner == QLatin1String("mm") ||
                inner == QLatin1String("s") || inner == QLatin1String("ss"))
                return true;
            i = end;
        } else {
            // The letter test ignores case. "0.00" has none of these letters and gives false;
            // "yyyy-mm-dd" returns true at its first y.
            const char c = char(ch.toLower().unicode());
            if (c == 'd' || c == 'm' || c == 'y' || c == 'h' || c == 's')
                return true;
            // The first section ends at a semicolon. A date letter only in a later section, such
            // as the negative-number format, does not count.
            if (ch == QLatin1Char(';'))
                return false;  // only the first section decides
        }
    }
    return false;
}

// Built-in format ids have no numFmt entry whose code IsDateFormat could inspect, so these are
// listed by number.
bool IsBuiltinDateFormat(int id) {
    return (id >= 14 && id <= 22) || (id >= 45 && id <= 47) || (id >= 27 && id <= 36) ||
           (id >= 50 && id <= 58);
}

// A serial day number of the 1900 (or 1904) date system as a date, or a date and time when it has a
// time of day.
QVariant SerialDate(double serial, bool date1904) {
    const QDate base = date1904 ? QDate(1904, 1, 1) : QDate(1899, 12, 30);
    // The whole part of the serial is the day count from the base and the fraction is the time of
    // day: 1.5 gives base plus one day at 12:00.
    const double days = std::floor(serial);
    // Rounding to whole milliseconds removes float noise. A fraction such as 0.9999999999 rounds
    // to 86400000, which the check below turns into the next day.
    const qint64 ms = qint64(std::llround((serial - days) * 86400000.0));
    const QDate date = base.addDays(qint64(days));
    if (ms == 0)
        return date;
    if (ms >= 86400000)
        return date.addDays(1);
    return QDateTime(date, QTime::fromMSecsSinceStartOfDay(int(ms)));
}

// The text of an element holding <t> runs (shared string, inline string), skipping phonetic
// runs; the reader stands on the element's start and ends on its end.
QString RunText(QXmlStreamReader& xml) {
    // The element's name is kept so the loop stops at its matching end. skipDepth counts the
    // levels inside a phonetic rPh run, so <t> text within it is dropped.
    const QString outer = xml.name().toString();
    QString text;
    int skipDepth = 0;
    while (!xml.atEnd()) {
        const auto token = xml.readNext();
        if (token == QXmlStreamReader::StartElement) {
            if (skipDepth || xml.name() == QLatin1String("rPh"))
                ++skipDepth;
            else if (xml.name() == QLatin1String("t"))
                text += xml.readElementText();
        } else if (token == QXmlStreamReader::EndElement) {
            if (skipDepth)
                --skipDepth;
            else if (xml.name() == outer)
                break;
        }
    }
    return text;
}

// Keeps the zip open for its whole life. Load reads the relations, the workbook part, the shared
// strings and the styles once; each ReadSheet then reads only its own sheet part.
class TXlsxWorkbook : public TWorkbook {
public:
    explicit TXlsxWorkbook(const QString& path) : path_(path), zip_(path) {}

    bool Load(QString* error) {
        if (!zip_.IsOpen() || !zip_.Contains(QStringLiteral("xl/workbook.xml"))) {
            if (error)
                *error = Unreadable(path_, QStringLiteral("不是 .xlsx 工作簿"));
            return false;
        }
        QByteArray bytes;
        QHash<QString, QString> targets;
        // The relations map each Id to a part path. A target starting with '/' is absolute and
        // loses the slash; others are relative to xl/, so "worksheets/sheet1.xml" becomes
        // "xl/worksheets/sheet1.xml". Without this part, targets stays empty.
        if (zip_.Read(QStringLiteral("xl/_rels/workbook.xml.rels"), bytes)) {
            QXmlStreamReader xml(bytes);
            while (!xml.atEnd()) {
                if (xml.readNext() != QXmlStreamReader::StartElement ||
                    xml.name() != QLatin1String("Relationship"))
                    continue;
                QString target = xml.attributes().value(QLatin1String("Target")).toString();
                target = target.startsWith(QLatin1Char('/')) ? target.mid(1)
                                                             : QStringLiteral("xl/") + target;
                targets.insert(xml.attributes().value(QLatin1String("Id")).toString(), target);
            }
        }
        // The bytes buffer is reused. A workbook part that cannot be read leaves the relations'
        // bytes in it, which yields no sheets.
        zip_.Read(QStringLiteral("xl/workbook.xml"), bytes);
        QXmlStreamReader xml(bytes);
        int n = 0;
        while (!xml.atEnd()) {
            if (xml.readNext() != QXmlStreamReader::StartElement)
                continue;
            if (xml.name() == QLatin1String("workbookPr")) {
                const auto v = xml.attributes().value(QLatin1String("date1904"));
                // Both "1" and "true" switch on the 1904 date system for every sheet of the
                // workbook.
                date1904_ = v == QLatin1String("1") || v == QLatin1String("true");
            }
            if (xml.name() != QLatin1String("sheet"))
                continue;
            ++n;
            const QXmlStreamAttributes a = xml.attributes();
            QString rid;
            // The relation id is matched by its local name, whatever prefix the file gives its
            // namespace.
            for (const QXmlStreamAttribute& attr : a)
                if (attr.name() == QLatin1String("id"))
                    rid = attr.value().toString();
            QString part = targets.value(rid);
            // With no matching relation, the part is guessed from the sheet's position: the third
            // sheet reads "xl/worksheets/sheet3.xml".
            if (part.isEmpty())
                part = QStringLiteral("xl/worksheets/sheet%1.xml").arg(n);
            names_ << a.value(QLatin1String("name")).toString();
            parts_ << part;
        }
        if (xml.hasError()) {
            if (error)
                *error = Unreadable(path_, xml.errorString());
            return false;
        }
        // Shared strings and date styles must be loaded before any ReadSheet, because ReadCell
        // looks cells up in strings_ and dateStyles_.
        LoadSharedStrings();
        LoadStyles();
        return true;
    }

    QStringList SheetNames() const override { return names_; }

    bool ReadSheet(const QString& name, TSheetRows& rows, QString* error) override {
        rows.clear();
        const qsizetype index = names_.indexOf(name);
        QByteArray bytes;
        if (index < 0 || !zip_.Read(parts_[index], bytes)) {
            if (error)
                *error = Unreadable(path_, QStringLiteral("没有工作表%1").arg(name));
            return false;
        }
        QXmlStreamReader xml(bytes);
        TSheetRow row;
        // The next row and column are used when a row or cell has no r attribute: the row after
        // the previous one, and the column after the previous cell.
        int nextRow = 1;
        int nextCol = 0;
        while (!xml.atEnd()) {
            const auto token = xml.readNext();
            if (token == QXmlStreamReader::EndElement && xml.name() == QLatin1String("row")) {
                // Each row element is appended at its end, with whatever cells it gathered.
                rows << row;
                continue;
            }
            if (token != QXmlStreamReader::StartElement)
                continue;
            if (xml.name() == QLatin1String("row")) {
                bool ok = false;
                const int r = xml.attributes().value(QLatin1String("r")).toInt(&ok);
                row = TSheetRow{ok ? r : nextRow, {}};
                nextRow = row.Number + 1;
                nextCol = 0;
            } else if (xml.name() == QLatin1String("c")) {
                const QXmlStreamAttributes a = xml.attributes();
                // A reference such as "C5" gives column 2. A cell without one follows the previous
                // cell of the row.
                int col = ColumnOf(a.value(QLatin1String("r")));
                if (col < 0)
                    col = nextCol;
                nextCol = col + 1;
                const QVariant value = ReadCell(xml, a.value(QLatin1String("t")).toString(),
                                                a.value(QLatin1String("s")).toInt());
                // Empty cells are not stored. Nulls are padded in only before a value, so values
                // in columns A and D give [a, Null, Null, d], with no trailing Nulls.
                if (value.isNull())
                    continue;
                while (row.Cells.size() < col)
                    row.Cells << QVariant();
                row.Cells << value;
            }
        }
        if (xml.hasError()) {
            if (error)
                *error = Unreadable(path_, xml.errorString());
            return false;
        }
        return true;
    }

private:
    // Stands on <c>, ends on </c>.
    QVariant ReadCell(QXmlStreamReader& xml, const QString& type, int style) {
        QString v;
        QString inlineText;
        bool hasInline = false;
        while (!xml.atEnd()) {
            const auto token = xml.readNext();
            // The reader ends on </c>, so the sheet loop continues after the cell.
            if (token == QXmlStreamReader::EndElement && xml.name() == QLatin1String("c"))
                break;
            if (token != QXmlStreamReader::StartElement)
                continue;
            if (xml.name() == QLatin1String("v")) {
                v = xml.readElementText();
            } else if (xml.name() == QLatin1String("is")) {
                inlineText = RunText(xml);
                hasInline = true;
            }
        }
        if (type == QLatin1String("inlineStr"))
            return hasInline ? QVariant(inlineText) : QVariant();
        if (type == QLatin1String("s")) {
            const int i = v.toInt();
            // A shared-string cell holds an index into strings_. An index out of range, or no
            // shared strings at all, gives an empty cell.
            return i >= 0 && i < strings_.size() ? QVariant(strings_[i]) : QVariant();
        }
        if (type == QLatin1String("str"))
            return v;
        // A boolean cell is true only for "1". An empty boolean cell is a Null.
        if (type == QLatin1String("b"))
            return v.isEmpty() ? QVariant() : QVariant(v.trimmed() == QLatin1String("1"));
        if (type == QLatin1String("e"))
            return v;  // an error value (#N/A) as its text
        // An untyped or numeric cell without a value is empty.
        if (v.isEmpty())
            return QVariant();
        bool ok = false;
        const double number = v.toDouble(&ok);
        // A value that does not parse as a number is kept as its text.
        if (!ok)
            return v;
        // The style is the cell's s attribute, its position in cellXfs; a cell without s counts as
        // style 0.
        if (dateStyles_.contains(style))
            return SerialDate(number, date1904_);
        return number;
    }

    void LoadSharedStrings() {
        QByteArray bytes;
        if (!zip_.Read(QStringLiteral("xl/sharedStrings.xml"), bytes))
            return;
        QXmlStreamReader xml(bytes);
        // strings_ holds the items in si order, which is the index shared-string cells use.
        while (!xml.atEnd())
            if (xml.readNext() == QXmlStreamReader::StartElement &&
                xml.name() == QLatin1String("si"))
                strings_ << RunText(xml);
    }

    // Date formats must be collected before the xf entries are read, so this relies on numFmt
    // elements coming before cellXfs in the part.
    void LoadStyles() {
        QByteArray bytes;
        if (!zip_.Read(QStringLiteral("xl/styles.xml"), bytes))
            return;
        QSet<int> dateFormats;
        QXmlStreamReader xml(bytes);
        bool inCellXfs = false;
        // Counts xf entries inside cellXfs only, so each position equals the s value cells use; xf
        // elements outside cellXfs are not counted.
        int xf = 0;
        while (!xml.atEnd()) {
            const auto token = xml.readNext();
            if (token == QXmlStreamReader::EndElement && xml.name() == QLatin1String("cellXfs"))
                inCellXfs = false;
            if (token != QXmlStreamReader::StartElement)
                continue;
            const QXmlStreamAttributes a = xml.attributes();
            if (xml.name() == QLatin1String("numFmt")) {
                if (IsDateFormat(a.value(QLatin1String("formatCode")).toString()))
                    dateFormats << a.value(QLatin1String("numFmtId")).toInt();
            } else if (xml.name() == QLatin1String("cellXfs")) {
                inCellXfs = true;
            } else if (inCellXfs && xml.name() == QLatin1String("xf")) {
                const int fmt = a.value(QLatin1String("numFmtId")).toInt();
                // A style is a date style when its format is a custom date code found above or a
                // built-in date id.
                if (dateFormats.contains(fmt) || IsBuiltinDateFormat(fmt))
                    dateStyles_ << xf;
                ++xf;
            }
        }
    }

    QString path_;
    TZipArchive zip_;
    QStringList names_;
    QStringList parts_;
    QStringList strings_;
    QSet<int> dateStyles_;
    bool date1904_ = false;  // serial days count from 1904 (old Mac workbooks)
};

}  // namespace

// Returns nullptr when Load fails; Load has already written the reason into *error.
std::unique_ptr<TWorkbook> WorkbookReaders::OpenXlsx(const QString& path, QString* error) {
    auto book = std::make_unique<TXlsxWorkbook>(path);
    if (!book->Load(error))
        return nullptr;
    return book;
}
