/*
 * Renders a data set's view in the grid's columns as a web page, as delimited text or as an xlsx
 * workbook. The text forms go through TTextSink, which collects characters and encodes them in
 * blocks as GBK or UTF-8. It also records any failed write and any character the encoding could
 * not represent; the page and text writers report these through their return value and *lossy. The
 * workbook is built with libxlsxwriter in constant-memory mode in a temporary file, which is
 * renamed over the target once complete. Every writer walks view rows 0 to RecordCount - 1 and
 * calls GoOn, so the progress can stop it.
 */
#include "widgets/GridExport.h"

#include <xlsxwriter.h>
#include <QBuffer>
#include <QDate>
#include <QDateTime>
#include <QFile>
#include <QIODevice>
#include <QSaveFile>
#include <QStringEncoder>
#include <QTemporaryFile>
#include <QTime>
#include <cerrno>
#include <cstdio>
#include <cstring>

#include "data/DataSet.h"
#include "data/FieldValue.h"
#include "data/Gbk.h"
#include "widgets/CellText.h"

namespace {

QString HtmlEscaped(const QString& text) {
    QString out;
    out.reserve(text.size());
    // Only &, <, > and " are replaced; for example a<b&c becomes a&lt;b&amp;c. The reserve is only
    // a lower bound, since escapes lengthen the text.
    for (QChar c : text) {
        switch (c.unicode()) {
            case '&':
                out += QLatin1String("&amp;");
                break;
            case '<':
                out += QLatin1String("&lt;");
                break;
            case '>':
                out += QLatin1String("&gt;");
                break;
            case '"':
                out += QLatin1String("&quot;");
                break;
            default:
                out += c;
        }
    }
    return out;
}

bool HasRows(const TDataSet* set) {
    // A null or closed set gets the title row and no data rows.
    return set && set->Active();
}

// Tells the progress every few thousand rows; false when it says stop.
bool GoOn(const TExportProgress& progress, int done, int total) {
    // The progress is consulted only when done is a multiple of 4096, starting at 0. For 10000
    // rows it is called at 0, 4096 and 8192, and never with done equal to total.
    return !progress || done % 4096 != 0 || progress(done, total);
}

// Used as the reason only by WriteXlsxTable here.
const QString kStopped = QStringLiteral("导出已取消.");

// Text going out to a device in an encoding, in blocks (a million rows are not held at once).
class TTextSink {
public:
    TTextSink(QIODevice& out, TTextEncoding encoding)
        : out_(out),
          encoder_(encoding == TTextEncoding::Gbk ? QStringEncoder("GBK")
                                                  : QStringEncoder(QStringEncoder::Utf8)) {}
    // Pending text is flushed first so the raw bytes land after everything added before them;
    // these bytes bypass the encoder.
    void WriteBytes(const QByteArray& bytes) {
        Flush();
        Put(bytes);
    }
    void Add(const QString& text) {
        pending_ += text;
        // Only this overload flushes at 32768 pending characters. The Latin-1 and QChar overloads,
        // used for separators and line ends, leave the flush to the next text or to Finish.
        if (pending_.size() >= 32768)
            Flush();
    }
    void Add(QLatin1String text) { pending_ += text; }
    void Add(QChar c) { pending_ += c; }
    // False when something could not be written; *lossy tells whether a character had no
    // code in the encoding (written as the encoding's substitute).
    bool Finish(bool* lossy) {
        // Text still pending is written only here, so Finish must end every use of a sink.
        Flush();
        if (lossy)
            *lossy = encoder_.hasError();
        return ok_;
    }

private:
    void Flush() {
        if (pending_.isEmpty())
            return;
        Put(encoder_.encode(pending_));
        pending_.clear();
    }
    void Put(const QByteArray& bytes) {
        // After the first short write ok_ stays false and later blocks are skipped, so Finish
        // reports the failure.
        if (ok_ && out_.write(bytes) != bytes.size())
            ok_ = false;
    }

    QIODevice& out_;
    QStringEncoder encoder_;
    QString pending_;
    bool ok_ = true;
};

// False when the progress stopped it.
bool WriteHtml(TTextSink& sink, const TExportColumns& columns, const TDataSet* set,
               TTextEncoding encoding, const TExportProgress& progress) {
    auto line = [&sink](const QString& text) {
        sink.Add(text);
        sink.Add(QLatin1String("\r\n"));
    };
    auto cell = [&line](const QString& text) {
        // Every cell ends in &nbsp;, so an empty value still gives a visible cell.
        line(QLatin1String("<td nowrap>") + HtmlEscaped(text) + QLatin1String("&nbsp;</td>"));
    };
    // The charset line names the encoding the sink uses, so a browser decodes the bytes as they
    // were written.
    const QLatin1String charset(encoding == TTextEncoding::Gbk ? "<meta charset=\"gbk\">"
                                                               : "<meta charset=\"utf-8\">");
    for (QLatin1String head :
         {QLatin1String("<html>"), QLatin1String("<head>"), charset,
          QLatin1String("<title></title>"), QLatin1String("</head>"), QLatin1String("<body>"),
          QLatin1String("<table>"), QLatin1String("<tr>")})
        line(head);
    for (const TExportColumn& c : columns)
        cell(c.Title);
    line(QStringLiteral("</tr>"));
    if (HasRows(set)) {
        const int rows = set->RecordCount();
        for (int r = 0; r < rows; ++r) {
            // Returns before the closing tags are written; the caller still finishes the sink, so
            // the partial page is flushed to the device.
            if (!GoOn(progress, r, rows))
                return false;
            line(QStringLiteral("<tr>"));
            for (const TExportColumn& c : columns)
                cell(CellText(*c.Field, r));
            line(QStringLiteral("</tr>"));
        }
    }
    for (const char* tail : {"</table>", "</body>", "</html>"})
        line(QLatin1String(tail));
    return true;
}

}  // namespace

QByteArray HtmlTableText(const TExportColumns& columns, const TDataSet* set,
                         TTextEncoding encoding) {
    QByteArray out;
    QBuffer buffer(&out);
    buffer.open(QIODevice::WriteOnly);
    // The result is not checked here; with no progress given, the page is never cut short.
    WriteHtmlTable(buffer, columns, set, encoding);
    return out;
}

bool WriteHtmlTable(QIODevice& out, const TExportColumns& columns, const TDataSet* set,
                    TTextEncoding encoding, bool* lossy, const TExportProgress& progress) {
    TTextSink sink(out, encoding);
    const bool whole = WriteHtml(sink, columns, set, encoding, progress);
    // Finish is evaluated first and always runs, so pending text is flushed and *lossy is set even
    // when the progress stopped the page.
    return sink.Finish(lossy) && whole;
}

bool WriteHtmlTable(const QString& path, const TExportColumns& columns, const TDataSet* set,
                    QString* error, TTextEncoding encoding, bool* lossy,
                    const TExportProgress& progress) {
    // Written beside the file and put in its place at the end, so a failed export leaves an
    // existing file as it was.
    QSaveFile file(path);
    if (!file.open(QIODevice::WriteOnly) ||
        !WriteHtmlTable(file, columns, set, encoding, lossy, progress) || !file.commit()) {
        if (error)
            *error = file.errorString();
        return false;
    }
    return true;
}

QString DelimitedValue(const QString& text, QChar separator) {
    // With a comma, a,b becomes "a,b" and say "hi" becomes "say ""hi"""; a value holding none of
    // the four characters is returned unchanged.
    if (separator == QLatin1Char(',')) {
        bool quote = false;
        for (QChar c : text)
            if (c == QLatin1Char(',') || c == QLatin1Char('"') || c == QLatin1Char('\r') ||
                c == QLatin1Char('\n')) {
                quote = true;
                break;
            }
        if (!quote)
            return text;
        QString quoted = text;
        quoted.replace(QLatin1Char('"'), QLatin1String("\"\""));
        return QLatin1Char('"') + quoted + QLatin1Char('"');
    }
    // With any other separator nothing is quoted: the separator, CR, LF and TAB each become one
    // blank, so x<TAB>y becomes x y.
    QString out = text;
    for (QChar& c : out)
        if (c == separator || c == QLatin1Char('\r') || c == QLatin1Char('\n') ||
            c == QLatin1Char('\t'))
            c = QLatin1Char(' ');
    return out;
}

bool WriteDelimitedText(QIODevice& out, const TExportColumns& columns, const TDataSet* set,
                        QChar separator, TTextEncoding encoding, bool* lossy,
                        const TExportProgress& progress) {
    TTextSink sink(out, encoding);
    // The mark is written as raw bytes before any title, so it heads the file; GBK files and UTF-8
    // tab text get none.
    if (encoding == TTextEncoding::Utf8 && separator == QLatin1Char(','))
        sink.WriteBytes(QByteArray("\xEF\xBB\xBF"));
    for (const TExportColumn& c : columns) {
        sink.Add(DelimitedValue(c.Title, separator));
        // Every value, including the last of a line, is followed by the separator, so a two-column
        // line reads x,y, and then CR LF.
        sink.Add(separator);
    }
    sink.Add(QLatin1String("\r\n"));
    if (HasRows(set)) {
        const int rows = set->RecordCount();
        for (int r = 0; r < rows; ++r) {
            if (!GoOn(progress, r, rows)) {
                // Finishing flushes the rows already added and sets *lossy before the stop is
                // reported.
                sink.Finish(lossy);
                return false;
            }
            for (const TExportColumn& c : columns) {
                sink.Add(DelimitedValue(CellText(*c.Field, r), separator));
                sink.Add(separator);
            }
            sink.Add(QLatin1String("\r\n"));
        }
    }
    return sink.Finish(lossy);
}

namespace {

// Excel's display format of a field: the field's number pattern, dates as the program shows
// them.
QByteArray NumberFormatOf(const TField& field, bool withTime) {
    // Excel reads mm as months next to yyyy and dd, and as minutes next to hh and ss, so both
    // patterns can use lower case.
    if (field.Kind() == TFieldKind::DateTime)
        return withTime ? "yyyy-mm-dd hh:mm:ss" : "yyyy-mm-dd";
    if (field.Kind() == TFieldKind::Float && !field.DisplayFormat.isEmpty()) {
        QByteArray pattern = field.DisplayFormat.toLatin1();
        // A trailing dot is dropped, so #,##0. is written as #,##0. Integer and text fields, and
        // floats with no display format, get an empty pattern and so no format object.
        if (pattern.endsWith('.'))
            pattern.chop(1);
        return pattern;
    }
    return {};
}

// A column wide enough for its title and for what the grid shows of it, in characters (a
// Chinese character counts two, as in the sheet).
double ColumnWidthOf(const TExportColumn& column) {
    const int title = GbkLength(column.Title) + 2;
    const int shown = column.Field->DisplayWidth / 7;
    const int kind = column.Field->Kind() == TFieldKind::DateTime ? 12 : 8;
    // A title of two Chinese characters gives 4 + 2 = 6, and a DisplayWidth of 120 gives 120 / 7 =
    // 17 by integer division. A non-date field then gets max(6, 17, 8) = 17, and the result is
    // always held between 8 and 50.
    return qBound(8, qMax(qMax(title, shown), kind), 50);
}

lxw_datetime ExcelDateTime(const QDateTime& dt) {
    lxw_datetime x;
    x.year = dt.date().year();
    x.month = dt.date().month();
    x.day = dt.date().day();
    x.hour = dt.time().hour();
    x.min = dt.time().minute();
    // Milliseconds become a fraction of a second, so 10:20:30.250 gives sec 30.25.
    x.sec = dt.time().second() + dt.time().msec() / 1000.0;
    return x;
}

}  // namespace

bool WriteXlsxTable(const QString& path, const TExportColumns& columns, const TDataSet* set,
                    QString* error, const TExportProgress& progress) {
    // Rows are written in order, so the workbook can stream them to its temporary files
    // instead of holding every cell in memory.
    const int rows = HasRows(set) ? set->RecordCount() : 0;
    // This is checked before any file is made; 1048575 rows plus the title row fill the 1048576
    // rows of a worksheet.
    if (rows > XlsxMaxRows) {
        if (error)
            *error = QStringLiteral("共 %1 条记录,超过了工作表最多能容纳的 %2 行.")
                         .arg(rows)
                         .arg(XlsxMaxRows);
        return false;
    }
    lxw_workbook_options options = {};
    // In constant-memory mode libxlsxwriter writes out each row once a later row is started, so
    // rows must be written in increasing order, as the loop below does.
    options.constant_memory = LXW_TRUE;
    // The workbook is written beside the file and put in its place when complete, so a failed
    // export leaves a file already there as it was.
    QTemporaryFile partial(path + QStringLiteral(".XXXXXX"));
    if (!partial.open()) {
        if (error)
            *error = partial.errorString();
        return false;
    }
    // The temporary file only reserves a unique name beside the target. It is closed so the
    // workbook library can create the file under that name, and the QTemporaryFile still removes
    // it on every early return.
    partial.close();
    const QByteArray file = QFile::encodeName(partial.fileName());
    lxw_workbook* book = workbook_new_opt(file.constData(), &options);
    if (!book) {
        if (error)
            *error = QStringLiteral("cannot create workbook");
        return false;
    }
    lxw_worksheet* sheet = workbook_add_worksheet(book, nullptr);
    lxw_format* titleFormat = workbook_add_format(book);
    format_set_bold(titleFormat);
    worksheet_freeze_panes(sheet, 1, 0);

    const int n = int(columns.size());
    // One number format per column, null where the field has none; date columns also get a second
    // format that includes the time.
    QList<lxw_format*> formats(n, nullptr), timeFormats(n, nullptr);
    for (int c = 0; c < n; ++c) {
        const TField& field = *columns[c].Field;
        const QByteArray pattern = NumberFormatOf(field, false);
        if (!pattern.isEmpty()) {
            formats[c] = workbook_add_format(book);
            format_set_num_format(formats[c], pattern.constData());
        }
        if (field.Kind() == TFieldKind::DateTime) {
            timeFormats[c] = workbook_add_format(book);
            format_set_num_format(timeFormats[c], NumberFormatOf(field, true).constData());
        }
        // libxlsxwriter takes UTF-8 text, which is why titles and texts are passed through toUtf8.
        worksheet_write_string(sheet, 0, lxw_col_t(c), columns[c].Title.toUtf8().constData(),
                               titleFormat);
        worksheet_set_column(sheet, lxw_col_t(c), lxw_col_t(c), ColumnWidthOf(columns[c]), nullptr);
    }

    {
        for (int r = 0; r < rows; ++r) {
            if (!GoOn(progress, r, rows)) {
                // Nothing is written: a file already there stays as it was.
                lxw_workbook_free(book);
                if (error)
                    *error = kStopped;
                // The temporary file is removed when partial goes out of scope.
                return false;
            }
            // Sheet row 0 holds the titles, so view row r goes to sheet row r + 1.
            const lxw_row_t row = lxw_row_t(r + 1);
            for (int c = 0; c < n; ++c) {
                const TField& field = *columns[c].Field;
                const lxw_col_t col = lxw_col_t(c);
                // A Null value writes nothing, leaving the cell empty.
                if (field.IsNullAt(r))
                    continue;
                switch (field.Kind()) {
                    case TFieldKind::Integer:
                        worksheet_write_number(sheet, row, col, double(field.IntegerAt(r)),
                                               formats[c]);
                        break;
                    case TFieldKind::Float: {
                        double v = field.FloatAt(r);
                        worksheet_write_number(sheet, row, col, v, formats[c]);
                        break;
                    }
                    case TFieldKind::DateTime: {
                        const QDateTime dt = FieldValue::DateTimeOfStamp(field.StampAt(r));
                        lxw_datetime x = ExcelDateTime(dt);
                        // A value at exactly 00:00:00.000 gets the date-only format; any other
                        // time gets the format with the time.
                        const bool timed = dt.time() != QTime(0, 0);
                        worksheet_write_datetime(sheet, row, col, &x,
                                                 timed ? timeFormats[c] : formats[c]);
                        break;
                    }
                    case TFieldKind::Boolean:
                        worksheet_write_boolean(sheet, row, col, field.ValueAt(r).toBool(),
                                                nullptr);
                        break;
                    default:
                        worksheet_write_string(sheet, row, col,
                                               CellText(field, r).toUtf8().constData(), nullptr);
                }
            }
        }
    }
    // workbook_close assembles and writes the file, and its failure is reported through
    // lxw_strerror.
    const lxw_error result = workbook_close(book);
    if (result != LXW_NO_ERROR) {
        if (error)
            *error = QString::fromUtf8(lxw_strerror(result));
        return false;
    }
    // The finished workbook is moved to path by rename; on failure the C library's reason from
    // errno is reported.
    if (std::rename(file.constData(), QFile::encodeName(path).constData()) != 0) {
        if (error)
            *error = QString::fromLocal8Bit(std::strerror(errno));
        return false;
    }
    // The temporary name no longer exists after the rename, so automatic removal is turned off.
    partial.setAutoRemove(false);
    // A new file gets the permissions a plain new file gets, not the temporary file's.
    QFile::setPermissions(
        path, QFile::ReadOwner | QFile::WriteOwner | QFile::ReadGroup | QFile::ReadOther);
    return true;
}
