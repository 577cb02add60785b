#pragma once

#include <QByteArray>
#include <QList>
#include <QString>

class TDataSet;
class TField;

// A shown column of a grid as its exports write it: the title caption and the field.
struct TExportColumn {
    QString Title;
    const TField* Field = nullptr;
};
using TExportColumns = QList<TExportColumn>;

// The web page of a grid: a table whose first row holds the titles and whose further rows hold
// the cells as shown, one row per row of the set's view (none when the set is closed). Every
// item on its own line ending in CR LF, texts escaped, UTF-8 with a charset line.
QByteArray HtmlTableText(const TExportColumns& columns, const TDataSet* set);
// Writes HtmlTableText to the file; false with the reason in *error when it cannot be written.
bool WriteHtmlTable(const QString& path, const TExportColumns& columns, const TDataSet* set,
                    QString* error);

// A workbook of one sheet: row 1 the titles, then the rows as shown. Numbers are written as
// numbers (in the field's display format), dates as dates, booleans as booleans, texts as
// texts, Null as an empty cell. False with the reason in *error when it cannot be written.
bool WriteXlsxTable(const QString& path, const TExportColumns& columns, const TDataSet* set,
                    QString* error);
