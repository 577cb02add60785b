// Legacy .xls (BIFF in a compound file) through libfreexl, which hands texts over as UTF-8 and
// dates as ISO texts.
#include <freexl.h>
#include <QDate>
#include <QDateTime>
#include <QFile>

#include "widgets/Workbook.h"

namespace {

// Owns a freexl handle for its whole life. Load opens the file and lists the sheet names;
// ReadSheet selects a sheet by its position in names_ and reads each cell within its dimensions.
class TXlsWorkbook : public TWorkbook {
public:
    explicit TXlsWorkbook(const QString& path) : path_(path) {}
    // The handle is closed only when one was set.
    ~TXlsWorkbook() override {
        if (handle_)
            freexl_close(handle_);
    }

    bool Load(QString* error) {
        const int rc = freexl_open(QFile::encodeName(path_).constData(), &handle_);
        unsigned int count = 0;
        if (rc != FREEXL_OK ||
            freexl_get_info(handle_, FREEXL_BIFF_SHEET_COUNT, &count) != FREEXL_OK) {
            if (error)
                *error =
                    QStringLiteral("不能读取工作簿%1: 不是 .xls 工作簿(%2)").arg(path_).arg(rc);
            return false;
        }
        // freexl numbers sheets from 0 in workbook order, so a name's position in names_ is the
        // index ReadSheet passes to freexl_select_active_worksheet.
        for (unsigned short i = 0; i < count; ++i) {
            const char* name = nullptr;
            freexl_get_worksheet_name(handle_, i, &name);
            // A sheet without a name becomes an empty text, so the positions in names_ stay
            // aligned with freexl's indices.
            names_ << QString::fromUtf8(name ? name : "");
        }
        return true;
    }

    QStringList SheetNames() const override { return names_; }

    bool ReadSheet(const QString& name, TSheetRows& rows, QString* error) override {
        rows.clear();
        const qsizetype index = names_.indexOf(name);
        unsigned int rowCount = 0;
        unsigned short colCount = 0;
        if (index < 0 ||
            freexl_select_active_worksheet(handle_, (unsigned short)index) != FREEXL_OK ||
            freexl_worksheet_dimensions(handle_, &rowCount, &colCount) != FREEXL_OK) {
            if (error)
                *error = QStringLiteral("不能读取工作簿%1: 没有工作表%2").arg(path_, name);
            return false;
        }
        for (unsigned int r = 0; r < rowCount; ++r) {
            // freexl rows and columns start at 0; Number is 1-based.
            TSheetRow row{int(r) + 1, {}};
            // Counts the cells up to and including the last non-null one. With values in columns 0
            // and 2 of 5, filled ends at 3, and resize drops the two trailing Nulls.
            int filled = 0;
            for (unsigned short c = 0; c < colCount; ++c) {
                FreeXL_CellValue cell;
                QVariant value;
                // A cell freexl cannot read stays a Null, the same as an empty one.
                if (freexl_get_cell_value(handle_, r, c, &cell) == FREEXL_OK)
                    value = Value(cell);
                row.Cells << value;
                if (!value.isNull())
                    filled = row.Cells.size();
            }
            row.Cells.resize(filled);
            // Rows without any value are left out, but later rows keep their sheet numbers.
            if (filled)
                rows << row;
        }
        return true;
    }

private:
    static QVariant Value(const FreeXL_CellValue& cell) {
        switch (cell.type) {
            case FREEXL_CELL_INT:
                // Integers become doubles, because a row holds numbers only as double.
                return double(cell.value.int_value);
            case FREEXL_CELL_DOUBLE:
                return cell.value.double_value;
            case FREEXL_CELL_TEXT:
            case FREEXL_CELL_SST_TEXT:
            // freexl hands times over as text, so they are kept as text; an empty text is an empty
            // cell.
            case FREEXL_CELL_TIME: {
                const QString text = QString::fromUtf8(cell.value.text_value);
                return text.isEmpty() ? QVariant() : QVariant(text);
            }
            case FREEXL_CELL_DATE:
                return QDate::fromString(QString::fromLatin1(cell.value.text_value), Qt::ISODate);
            case FREEXL_CELL_DATETIME: {
                const QDateTime dt =
                    QDateTime::fromString(QString::fromLatin1(cell.value.text_value),
                                          QStringLiteral("yyyy-MM-dd HH:mm:ss"));
                // A datetime at midnight collapses to a plain date, the same rule the other
                // readers follow.
                return dt.time() == QTime(0, 0) ? QVariant(dt.date()) : QVariant(dt);
            }
            default:
                return QVariant();
        }
    }

    QString path_;
    const void* handle_ = nullptr;
    QStringList names_;
};

}  // namespace

std::unique_ptr<TWorkbook> WorkbookReaders::OpenXls(const QString& path, QString* error) {
    auto book = std::make_unique<TXlsWorkbook>(path);
    if (!book->Load(error))
        return nullptr;
    return book;
}
