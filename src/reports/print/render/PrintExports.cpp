/*
 * Writes a laid-out print job to files. Pdf and Images paint every page through one TPageRenderer,
 * while Xlsx evaluates the text objects of the printed bands into worksheet cells with
 * libxlsxwriter. Each function stops at the first failure and, when error is non-null, fills it
 * with a message naming the path. Pdf and Xlsx first open the target with QFile so an unwritable
 * path is reported before the writer runs.
 */
#include "reports/print/render/PrintExports.h"

#include <xlsxwriter.h>

#include <QFileInfo>
#include <QHash>
#include <QImageWriter>
#include <QPageSize>
#include <QPainter>
#include <QPdfWriter>
#include <algorithm>

#include "reports/print/render/PageRenderer.h"

namespace PrintExports {

namespace {

// Checks that a file can be written there before a writer that only fails silently runs.
bool Writable(const QString& path, QString* error) {
    // Opening for writing creates or truncates the file; the handle closes when f goes out of
    // scope, leaving the file to the writer.
    QFile f(path);
    if (!f.open(QIODevice::WriteOnly)) {
        if (error)
            *error = QStringLiteral("无法写入文件 %1: %2").arg(path, f.errorString());
        return false;
    }
    return true;
}

}  // namespace

bool Pdf(const TPrintLayout& layout, const QString& path, QString* error) {
    if (!Writable(path, error))
        return false;
    const TPrintPage& paper = layout.Template().Page;
    QPdfWriter writer(path);
    writer.setCreator(QStringLiteral("Lumora stock"));
    writer.setTitle(layout.Template().Title);
    // At 300 dpi the renderer works at about 11.81 pixels per millimetre.
    writer.setResolution(300);
    // The page size is always given upright and turned by the orientation, so a 297 × 210
    // landscape template becomes a 210 × 297 page set to landscape.
    const QSizeF portrait(qMin(paper.Width, paper.Height), qMax(paper.Width, paper.Height));
    writer.setPageSize(
        QPageSize(portrait, QPageSize::Millimeter, QString(), QPageSize::ExactMatch));
    writer.setPageOrientation(paper.Landscape() ? QPageLayout::Landscape : QPageLayout::Portrait);
    // Zero margins put the painter's origin at the paper corner, where Paint expects it.
    writer.setPageMargins(QMarginsF(0, 0, 0, 0));
    QPainter painter;
    if (!painter.begin(&writer)) {
        if (error)
            *error = QStringLiteral("无法写入文件 %1").arg(path);
        return false;
    }
    TPageRenderer renderer(layout);
    for (int i = 0; i < layout.PageCount(); ++i) {
        if (i > 0)
            writer.newPage();
        renderer.Paint(painter, i);
    }
    painter.end();
    // An empty file after end() catches a write that failed without any error from the painter.
    if (QFileInfo(path).size() == 0) {
        if (error)
            *error = QStringLiteral("无法写入文件 %1").arg(path);
        return false;
    }
    return true;
}

// Example: "out/list.png" as page 1 of 3 gives "out/list-2.png", and "list" without suffix gives
// "list-2"; a single page keeps the path unchanged. The suffix is the text after the last dot of
// the file name.
QString ImagePath(const QString& path, int page, int count) {
    if (count <= 1)
        return path;
    const QFileInfo info(path);
    const QString suffix = info.suffix().isEmpty() ? QString() : QLatin1Char('.') + info.suffix();
    const QString base = suffix.isEmpty() ? path : path.left(path.size() - suffix.size());
    return QStringLiteral("%1-%2%3").arg(base).arg(page + 1).arg(suffix);
}

bool Images(const TPrintLayout& layout, const QString& path, double dpi, QString* error) {
    TPageRenderer renderer(layout);
    // Each page gets its own writer, whose format follows the file's suffix; the first failed page
    // ends the export, and pages written before it remain.
    for (int i = 0; i < layout.PageCount(); ++i) {
        const QString file = ImagePath(path, i, layout.PageCount());
        QImageWriter writer(file);
        if (!writer.write(renderer.PageImage(i, dpi))) {
            if (error)
                *error = QStringLiteral("无法写入文件 %1: %2").arg(file, writer.errorString());
            return false;
        }
    }
    return true;
}

bool Xlsx(const TPrintLayout& layout, const QString& path, QString* error) {
    if (!Writable(path, error))
        return false;
    // The path is passed in the local 8-bit encoding, the form in which the C library opens files.
    lxw_workbook* book = workbook_new(path.toLocal8Bit().constData());
    if (!book) {
        if (error)
            *error = QStringLiteral("无法写入文件 %1").arg(path);
        return false;
    }
    lxw_worksheet* sheet = workbook_add_worksheet(book, nullptr);
    lxw_format* bold = workbook_add_format(book);
    format_set_bold(bold);
    // One number format per distinct format string, created on first use and shared by every cell
    // with that string.
    QHash<QString, lxw_format*> numberFormats;
    const auto& bands = layout.Template().Bands;
    bool headerWritten = false;
    lxw_row_t row = 0;
    for (int page = 0; page < layout.PageCount(); ++page) {
        for (const TPlacedBand& placed : layout.Page(page).Bands) {
            const TPrintBand& band = bands[size_t(placed.Band)];
            // Only the first column header met becomes a row, so a header repeated on later pages
            // is not repeated; any band kind not listed is skipped.
            switch (band.Kind) {
                case TBandKind::ColumnHeader:
                    if (headerWritten)
                        continue;
                    headerWritten = true;
                    break;
                case TBandKind::MasterData:
                case TBandKind::DetailData:
                case TBandKind::GroupHeader:
                case TBandKind::GroupFooter:
                case TBandKind::ReportSummary:
                    break;
                default:
                    continue;
            }
            std::vector<int> texts;
            for (size_t i = 0; i < band.Objects.size(); ++i)
                if (band.Objects[i].Kind == TObjectKind::Text)
                    texts.push_back(int(i));
            if (texts.empty())
                continue;
            // Cells follow the objects' horizontal order; the stable sort keeps objects with equal
            // x in template order.
            std::stable_sort(texts.begin(), texts.end(), [&](int a, int b) {
                return band.Objects[size_t(a)].Rect.x() < band.Objects[size_t(b)].Rect.x();
            });
            const auto context = layout.Context(page, placed);
            lxw_col_t col = 0;
            for (int i : texts) {
                const TPrintObject& o = band.Objects[size_t(i)];
                const QVariant v = layout.Text(placed.Band, i).Value(*context);
                // Values that arrive as doubles are written as numbers so the spreadsheet can
                // compute with them; anything else is written as its string form, bold in the
                // column header.
                if (v.typeId() == QMetaType::Double) {
                    lxw_format* f = nullptr;
                    if (!o.Format.isEmpty()) {
                        f = numberFormats.value(o.Format);
                        if (!f) {
                            f = workbook_add_format(book);
                            format_set_num_format(f, o.Format.toUtf8().constData());
                            numberFormats.insert(o.Format, f);
                        }
                    }
                    worksheet_write_number(sheet, row, col, v.toDouble(), f);
                } else {
                    const QByteArray text = v.toString().toUtf8();
                    worksheet_write_string(sheet, row, col, text.constData(),
                                           band.Kind == TBandKind::ColumnHeader ? bold : nullptr);
                }
                ++col;
            }
            // Every exported band takes exactly one row, even when all its values are empty.
            ++row;
        }
    }
    // The file is written when the workbook is closed, so write errors surface here; closing also
    // frees the workbook.
    const lxw_error rc = workbook_close(book);
    if (rc != LXW_NO_ERROR) {
        if (error)
            *error = QStringLiteral("无法写入文件 %1: %2")
                         .arg(path, QString::fromUtf8(lxw_strerror(rc)));
        return false;
    }
    return true;
}

}  // namespace PrintExports
