#pragma once

#include <QByteArray>
#include <QChar>
#include <QList>
#include <QString>
#include <functional>

class QIODevice;
class TDataSet;
class TField;

// A shown column of a grid as its exports write it: the title caption and the field.
struct TExportColumn {
    QString Title;
    const TField* Field = nullptr;
};
using TExportColumns = QList<TExportColumn>;

// Told the rows written so far and the rows in all, every few thousand rows; returning false
// stops the export (nothing is written then, and a file already there stays as it was).
using TExportProgress = std::function<bool(int done, int total)>;

// How text files are written: GBK (what the program's users' other programs expect) or UTF-8.
enum class TTextEncoding { Gbk, Utf8 };

// The web page of a grid: a table whose first row holds the titles and whose further rows hold
// the cells as shown, one row per row of the set's view (none when the set is closed). Every
// item on its own line ending in CR LF, texts escaped, with a charset line naming the encoding.
QByteArray HtmlTableText(const TExportColumns& columns, const TDataSet* set,
                         TTextEncoding encoding = TTextEncoding::Utf8);
// Streams the same page to the device; false when it cannot be written. The text writers set
// *lossy when a character has no code in the encoding (GBK lacks some), so it was written as
// the encoding's substitute.
bool WriteHtmlTable(QIODevice& out, const TExportColumns& columns, const TDataSet* set,
                    TTextEncoding encoding, bool* lossy = nullptr,
                    const TExportProgress& progress = {});
// Writes HtmlTableText to the file; false with the reason in *error when it cannot be written.
bool WriteHtmlTable(const QString& path, const TExportColumns& columns, const TDataSet* set,
                    QString* error, TTextEncoding encoding = TTextEncoding::Utf8,
                    bool* lossy = nullptr, const TExportProgress& progress = {});

// One value of a delimited text line. With a comma as separator the value is quoted as CSV
// readers expect when it holds a comma, a quote or a line break (quotes doubled); with any other
// separator (TAB) a separator or line break inside the value becomes a blank, so every row
// stays one line with its columns in place.
QString DelimitedValue(const QString& text, QChar separator);
// Delimited text: a line of the titles, then one line per row of the set's view (none when the
// set is closed), every value followed by the separator and every line ending in CR LF. UTF-8
// CSV starts with a byte order mark so spreadsheet programs read it as UTF-8. False when the
// device cannot be written.
bool WriteDelimitedText(QIODevice& out, const TExportColumns& columns, const TDataSet* set,
                        QChar separator, TTextEncoding encoding, bool* lossy = nullptr,
                        const TExportProgress& progress = {});

// The rows a worksheet holds below its title row.
constexpr int XlsxMaxRows = 1048575;

// A workbook of one sheet: row 1 the titles (bold, frozen so they stay in view), then the rows
// as shown. Numbers are written as numbers (in the field's display format), dates as dates,
// booleans as booleans, texts as texts, Null as an empty cell. False with the reason in *error
// when it cannot be written or the set has more rows than a worksheet holds.
bool WriteXlsxTable(const QString& path, const TExportColumns& columns, const TDataSet* set,
                    QString* error, const TExportProgress& progress = {});
