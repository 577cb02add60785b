/*
 * Picks a reader for a spreadsheet file by its extension, after checking that the path names an
 * existing file, and provides the file dialog filter for the kinds it reads. Each failure returns
 * nullptr with a message in *error when error is given.
 */
#include "widgets/Workbook.h"

#include <QFileInfo>

std::unique_ptr<TWorkbook> TWorkbook::Open(const QString& path, QString* error) {
    const QFileInfo info(path);
    if (!info.isFile()) {
        if (error)
            *error = QStringLiteral("源文件%1不存在").arg(path);
        return nullptr;
    }
    // Lower-casing makes "Book.XLSX" take the same reader as "book.xlsx". Both "csv" and "txt" go
    // to the CSV reader.
    const QString suffix = info.suffix().toLower();
    if (suffix == QLatin1String("xlsx"))
        return WorkbookReaders::OpenXlsx(path, error);
    if (suffix == QLatin1String("ods"))
        return WorkbookReaders::OpenOds(path, error);
    if (suffix == QLatin1String("xls"))
        return WorkbookReaders::OpenXls(path, error);
    if (suffix == QLatin1String("csv") || suffix == QLatin1String("txt"))
        return WorkbookReaders::OpenCsv(path, error);
    // Any other extension, or none at all, ends here with no reader opened.
    if (error)
        *error = QStringLiteral("不能读取%1: 只能读取 .xlsx、.xls、.ods 和 .csv 文件").arg(path);
    return nullptr;
}

QString TWorkbook::FileFilter() {
    return QStringLiteral(
        "电子表格文件(*.xlsx *.xls *.ods *.csv);;Excel 工作簿(*.xlsx);;Excel 97-2003 "
        "工作簿(*.xls);;"
        "OpenDocument 表格(*.ods);;CSV 文件(*.csv)");
}
