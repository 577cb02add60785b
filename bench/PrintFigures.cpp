/*
 * Fills the stock list's data set with made-up lines, lays it out through its default template and
 * times two paths: the first preview page drawn at screen resolution, and the full layout exported
 * to PDF in a temporary directory. The PDF run also yields the page count, lines per second by
 * wall clock and by process CPU time, and the process's peak memory. Fill must run before either
 * layout, since both read the set.
 */
#include "PrintFigures.h"

#include <QDateTime>
#include <QGuiApplication>
#include <QScreen>
#include <QTemporaryDir>
#include <ctime>

#include "BenchTimer.h"
#include "reports/WareStockSet.h"
#include "reports/print/DefaultTemplates.h"
#include "reports/print/PrintLayout.h"
#include "reports/print/render/PageRenderer.h"
#include "reports/print/render/PrintExports.h"

namespace PrintFigures {

namespace {

// The stock list's own fields, filled with `lines` made-up wares.
void Fill(TDataSet& set, int lines) {
    set.Open();
    const int n = set.FieldCount();
    // One row buffer is reused: every column is overwritten for each line before AppendRow, and
    // EndLoad closes the loading after the last line.
    std::vector<QVariant> row(static_cast<size_t>(n));
    for (int i = 0; i < lines; ++i) {
        for (int c = 0; c < n; ++c) {
            const TField* f = set.Field(c);
            QVariant& v = row[size_t(c)];
            switch (f->Kind()) {
                case TFieldKind::Integer:
                    v = i + 1;
                    break;
                case TFieldKind::Float:
                    v = (i % 997) * 1.25 + c;
                    break;
                case TFieldKind::DateTime:
                    v = QDateTime(QDate(2025, 1, 1).addDays(i % 365), {});
                    break;
                case TFieldKind::Boolean:
                    v = i % 2 == 0;
                    break;
                default:
                    v = QStringLiteral("%1-%2 货品规格").arg(f->FieldName()).arg(i % 5000);
                    break;
            }
        }
        set.AppendRow(row.data(), n);
    }
    set.EndLoad();
}

}  // namespace

TFigures Measure(int lines) {
    TFigures f;
    TWareStockSetAll set;
    Fill(set, lines);
    TPrintTemplate report;
    // The last template of group 128 wins; with none, report stays default-constructed.
    for (const TDefaultTemplate& t : DefaultTemplates())
        if (t.GroupId == 128)
            report = t.Report;
    TPrintData data;
    data.Sets = {{QStringLiteral("d0"), &set}};
    data.Variables = {{QStringLiteral("u_Company"), QStringLiteral("明远电子贸易有限公司")},
                      {QStringLiteral("u_Tel"), QStringLiteral("0571-88886666")},
                      {QStringLiteral("u_Operator"), QStringLiteral("sa")}};

    // The preview: page 1 laid out and drawn at the screen's resolution (the preview lays out
    // the rest while it shows).
    const double dpi = QGuiApplication::primaryScreen()
                           ? QGuiApplication::primaryScreen()->logicalDotsPerInch()
                           : 96;
    f.FirstPageMs = TimeMs([&] {
        TPrintLayout layout(report, data, TLayoutStart::FirstPage);
        TPageRenderer renderer(layout);
        renderer.PageImage(0, dpi);
    });

    QTemporaryDir dir;
    const QString pdf = dir.filePath(QStringLiteral("stock.pdf"));
    QString error;
    const std::clock_t cpuStart = std::clock();
    const double ms = TimeMs([&] {
        TPrintLayout layout(report, data);
        f.Pages = layout.PageCount();
        if (!PrintExports::Pdf(layout, pdf, &error))
            f.Error = error;
    });
    const double cpuSeconds = double(std::clock() - cpuStart) / CLOCKS_PER_SEC;
    // E.g. 10,000 lines in 2,500 ms give 4,000 lines per second; the timed span includes building
    // the layout, not only writing the PDF.
    f.LinesPerSecond = ms > 0 ? lines / (ms / 1000) : -1;
    f.CpuLinesPerSecond = cpuSeconds > 0 ? lines / cpuSeconds : -1;
    f.PeakMiB = ReadMemoryStatus().PeakKiB / 1024.0;
    return f;
}

}  // namespace PrintFigures
