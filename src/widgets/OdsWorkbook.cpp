// .ods: content.xml of the zip holds every sheet as a table of rows and cells; runs of equal
// rows and cells are written once with a repeat count (an empty tail often "repeats" a
// million times, so empty runs are only counted).
#include <QDate>
#include <QDateTime>
#include <QXmlStreamReader>

#include "widgets/Workbook.h"
#include "widgets/ZipArchive.h"

namespace {

// Builds the reader's common "cannot read workbook" message from the path and a reason; Load and
// ReadSheet both report through it.
QString Unreadable(const QString& path, const QString& why) {
    return QStringLiteral("不能读取工作簿%1: %2").arg(path, why);
}

// Reads a repeat count. An absent, zero, negative or non-numeric attribute gives 0 from toInt or a
// value below 1, so the result is 1 and every row or cell is taken at least once: "3" gives 3, no
// attribute gives 1.
int Repeat(const QXmlStreamAttributes& a, QLatin1String name) {
    const int n = a.value(name).toInt();
    return n > 0 ? n : 1;
}

// The cell's shown text: its paragraphs joined by line breaks, <text:s> as spaces, tabs and
// line breaks inside a paragraph kept. The reader stands on the cell and ends on its end.
QString CellText(QXmlStreamReader& xml) {
    QString text;
    int paragraphs = 0;
    // Counts the elements open below the cell. An end element seen at depth 0 is the cell's own
    // end, which is where the reader must stop.
    int depth = 0;
    while (!xml.atEnd()) {
        const auto token = xml.readNext();
        if (token == QXmlStreamReader::StartElement) {
            ++depth;
            const auto name = xml.name();
            if (name == QLatin1String("p")) {
                // The post-increment is zero only for the first paragraph, so breaks go between
                // paragraphs only: paragraphs "a" and "b" give "a\nb", not "\na\nb".
                if (paragraphs++)
                    text += QLatin1Char('\n');
            } else if (name == QLatin1String("s")) {
                // The c attribute is the number of spaces. Without it the element stands for one
                // space.
                const int n = xml.attributes().value(QLatin1String("c")).toInt();
                text += QString(n > 0 ? n : 1, QLatin1Char(' '));
            } else if (name == QLatin1String("tab")) {
                text += QLatin1Char('\t');
            } else if (name == QLatin1String("line-break")) {
                text += QLatin1Char('\n');
            } else if (name == QLatin1String("annotation")) {
                // skipCurrentElement also consumes the annotation's end element, so the
                // end-element branch never sees it. The decrement below undoes the ++depth above;
                // without it depth would stay one too high and the loop would run past the cell's
                // end.
                xml.skipCurrentElement();  // a comment is not the cell's value
                --depth;
            }
        } else if (token == QXmlStreamReader::Characters) {
            // Character data at any depth is taken, so text inside spans or links within a
            // paragraph is kept.
            text += xml.text();
        } else if (token == QXmlStreamReader::EndElement) {
            // The test uses depth before the decrement: only an end element met with no child open
            // ends the loop.
            if (depth-- == 0)
                break;
        }
    }
    return text;
}

QVariant CellValue(QXmlStreamReader& xml) {
    // The attributes must be copied before CellText, because CellText moves the reader off the
    // cell's start element.
    const QXmlStreamAttributes a = xml.attributes();
    const QString type = a.value(QLatin1String("office:value-type")).toString();
    // CellText is read for every type, even when the value comes from an attribute, so the reader
    // always ends on the cell's end.
    const QString text = CellText(xml);
    if (type == QLatin1String("float") || type == QLatin1String("percentage") ||
        type == QLatin1String("currency")) {
        bool ok = false;
        // Numeric types take the stored number rather than the shown text (a cell shown as "12%"
        // stores 0.12). When the number is missing or not numeric, the shown text is returned
        // instead.
        const double v = a.value(QLatin1String("office:value")).toDouble(&ok);
        return ok ? QVariant(v) : QVariant(text);
    }
    if (type == QLatin1String("boolean"))
        return a.value(QLatin1String("office:boolean-value")) == QLatin1String("true");
    if (type == QLatin1String("date")) {
        const QString v = a.value(QLatin1String("office:date-value")).toString();
        // A value of at most ten characters is taken as a date alone in yyyy-mm-dd form; a longer
        // one carries a time part.
        if (v.size() <= 10)
            return QDate::fromString(v, Qt::ISODate);
        const QDateTime dt = QDateTime::fromString(v, Qt::ISODate);
        // A time of exactly midnight collapses to a plain QDate, so a date cell written with a
        // zero time reads the same as one without a time.
        return dt.time() == QTime(0, 0) ? QVariant(dt.date()) : QVariant(dt);
    }
    // Only a cell with neither a value type nor any text is empty. ReadRow counts such Nulls
    // instead of storing them; a cell with text but no type stays text.
    if (type.isEmpty() && text.isEmpty())
        return QVariant();
    return text;
}

// Keeps the whole content.xml in memory. Load collects the table names, and each ReadSheet parses
// the content again from the start up to the named table.
class TOdsWorkbook : public TWorkbook {
public:
    explicit TOdsWorkbook(const QString& path) : path_(path) {}

    bool Load(QString* error) {
        TZipArchive zip(path_);
        // The zip is only needed here: once content.xml is copied into content_, the archive can
        // close when Load returns.
        if (!zip.IsOpen() || !zip.Read(QStringLiteral("content.xml"), content_)) {
            if (error)
                *error = Unreadable(path_, QStringLiteral("不是 .ods 表格文件"));
            return false;
        }
        QXmlStreamReader xml(content_);
        while (!xml.atEnd()) {
            // Only the names are wanted. skipCurrentElement jumps over each table's rows so Load
            // does not walk the cells.
            if (xml.readNext() == QXmlStreamReader::StartElement &&
                xml.qualifiedName() == QLatin1String("table:table")) {
                names_ << xml.attributes().value(QLatin1String("table:name")).toString();
                xml.skipCurrentElement();
            }
        }
        if (xml.hasError()) {
            if (error)
                *error = Unreadable(path_, xml.errorString());
            return false;
        }
        return true;
    }

    QStringList SheetNames() const override { return names_; }

    bool ReadSheet(const QString& name, TSheetRows& rows, QString* error) override {
        rows.clear();
        QXmlStreamReader xml(content_);
        bool found = false;
        // Finds the named table's start element. The row loop below then runs from there until
        // that table's end.
        while (!xml.atEnd() && !found) {
            if (xml.readNext() == QXmlStreamReader::StartElement &&
                xml.qualifiedName() == QLatin1String("table:table") &&
                xml.attributes().value(QLatin1String("table:name")) == name)
                found = true;
        }
        if (!found) {
            if (error)
                *error = Unreadable(path_, QStringLiteral("没有工作表%1").arg(name));
            return false;
        }
        // Counts every row element, including empty and repeated ones, so Number matches the
        // sheet. For example, an empty row repeated 3 times moves rowNumber from 1 to 4, so the
        // next row gets Number 4.
        int rowNumber = 1;
        while (!xml.atEnd()) {
            const auto token = xml.readNext();
            if (token == QXmlStreamReader::EndElement &&
                xml.qualifiedName() == QLatin1String("table:table"))
                break;
            if (token != QXmlStreamReader::StartElement ||
                xml.qualifiedName() != QLatin1String("table:table-row"))
                continue;
            const int repeat =
                Repeat(xml.attributes(), QLatin1String("table:number-rows-repeated"));
            TSheetRow row{rowNumber, ReadRow(xml)};
            // A row that ReadRow returns without cells is only counted, never copied. This keeps
            // an empty tail repeated a million times from being expanded.
            if (!row.Cells.isEmpty()) {
                // A repeated non-empty row is appended once per repeat, each copy numbered one
                // higher than the one before.
                for (int i = 0; i < repeat; ++i) {
                    rows << row;
                    ++row.Number;
                }
            }
            rowNumber += repeat;
        }
        if (xml.hasError()) {
            if (error)
                *error = Unreadable(path_, xml.errorString());
            return false;
        }
        return true;
    }

private:
    // Stands on a row, ends on its end; trailing empty cells are left out.
    static QVariantList ReadRow(QXmlStreamReader& xml) {
        QVariantList cells;
        // Holds empty cells not yet written. They are written only when a value follows them, so
        // trailing empty cells never reach the row.
        int pendingEmpty = 0;
        while (!xml.atEnd()) {
            const auto token = xml.readNext();
            if (token == QXmlStreamReader::EndElement &&
                xml.qualifiedName() == QLatin1String("table:table-row"))
                break;
            if (token != QXmlStreamReader::StartElement)
                continue;
            const auto qname = xml.qualifiedName();
            if (qname != QLatin1String("table:table-cell") &&
                qname != QLatin1String("table:covered-table-cell")) {
                // Child elements other than cells are skipped whole, so their content is not taken
                // as cell data.
                xml.skipCurrentElement();
                continue;
            }
            const int repeat =
                Repeat(xml.attributes(), QLatin1String("table:number-columns-repeated"));
            const QVariant value = CellValue(xml);
            // For example, "x", then an empty cell repeated 1000 times, then "y" gives x, 1000
            // Nulls, y. Without the "y", only x is kept.
            if (value.isNull()) {
                pendingEmpty += repeat;
                continue;
            }
            for (; pendingEmpty > 0; --pendingEmpty)
                cells << QVariant();
            // A repeated non-empty cell is copied into repeat columns.
            for (int i = 0; i < repeat; ++i)
                cells << value;
        }
        return cells;
    }

    QString path_;
    QByteArray content_;
    QStringList names_;
};

}  // namespace

// Returns nullptr when Load fails; Load has already written the reason into *error.
std::unique_ptr<TWorkbook> WorkbookReaders::OpenOds(const QString& path, QString* error) {
    auto book = std::make_unique<TOdsWorkbook>(path);
    if (!book->Load(error))
        return nullptr;
    return book;
}
