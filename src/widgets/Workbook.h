#pragma once

#include <QList>
#include <QString>
#include <QStringList>
#include <QVariant>
#include <memory>

// One row of a sheet: its number in the sheet (1-based; rows the file leaves out are absent)
// and its cells from column A on. An empty cell is a Null; a value is a QString, a double, a
// bool, a QDate or a QDateTime (a number whose cell format is a date).
struct TSheetRow {
    int Number = 0;
    QVariantList Cells;
};
using TSheetRows = QList<TSheetRow>;

// A spreadsheet file opened for reading: .xlsx, .ods, .xls or .csv (one sheet named after the
// file). Read without any spreadsheet program.
class TWorkbook {
public:
    virtual ~TWorkbook() = default;

    // Opens the file by its extension; nullptr with the reason in *error when the file cannot
    // be read as a workbook.
    static std::unique_ptr<TWorkbook> Open(const QString& path, QString* error);
    // The file dialog's filter of the kinds Open reads.
    static QString FileFilter();

    virtual QStringList SheetNames() const = 0;
    // The rows of a sheet in order; false with the reason in *error.
    virtual bool ReadSheet(const QString& name, TSheetRows& rows, QString* error) = 0;
};

namespace WorkbookReaders {
std::unique_ptr<TWorkbook> OpenXlsx(const QString& path, QString* error);
std::unique_ptr<TWorkbook> OpenOds(const QString& path, QString* error);
std::unique_ptr<TWorkbook> OpenXls(const QString& path, QString* error);
std::unique_ptr<TWorkbook> OpenCsv(const QString& path, QString* error);
}  // namespace WorkbookReaders
