#include "GridFigures.h"

#include <QAbstractItemModel>
#include <QDateTime>
#include <QHeaderView>
#include <QScrollBar>
#include <QVariant>
#include <memory>

#include "BenchTimer.h"
#include "data/DataSet.h"
#include "widgets/ui/qzDBGrid.h"

namespace GridFigures {

std::unique_ptr<TDataSet> LargeSet(int rows) {
    auto set = std::make_unique<TDataSet>();
    set->CreateField(TFieldKind::Integer, QStringLiteral("Id"), true, QStringLiteral("编号"));
    set->CreateField(TFieldKind::Text, QStringLiteral("Code"), true, QStringLiteral("编码"));
    set->CreateField(TFieldKind::Text, QStringLiteral("Name"), true, QStringLiteral("货品|名称"));
    set->CreateField(TFieldKind::Float, QStringLiteral("Qty"), true, QStringLiteral("货品|数量"));
    set->CreateField(TFieldKind::Float, QStringLiteral("Price"), true, QStringLiteral("单价"))
        ->DisplayFormat = QStringLiteral("0.00");
    set->CreateField(TFieldKind::Float, QStringLiteral("Fund"), true, QStringLiteral("金额"))
        ->DisplayFormat = QStringLiteral("0.00");
    set->CreateField(TFieldKind::DateTime, QStringLiteral("Day"), true, QStringLiteral("日期"));
    set->CreateField(TFieldKind::Integer, QStringLiteral("HouseId"), true, QStringLiteral("仓库"));
    set->CreateField(TFieldKind::Text, QStringLiteral("Note"), true, QStringLiteral("备注"));
    set->CreateField(TFieldKind::Boolean, QStringLiteral("Audited"), true, QStringLiteral("审核"));
    set->Open();
    const QDateTime day0(QDate(2024, 1, 1), QTime(0, 0));
    QVariant values[10];
    for (int r = 0; r < rows; ++r) {
        const int ware = int((quint32(r) * 2654435761u) % 5000u);
        values[0] = r + 1;
        values[1] = QStringLiteral("W%1").arg(ware, 5, 10, QLatin1Char('0'));
        values[2] = QStringLiteral("货品%1").arg(ware);
        values[3] = double((r * 7) % 101);
        values[4] = 1.5 + ware % 37;
        values[5] = values[3].toDouble() * values[4].toDouble();
        values[6] = day0.addDays(r % 1000);
        values[7] = 1 + r % 8;
        values[8] = r % 3 == 0 ? QStringLiteral("说明") : QString();
        values[9] = r % 2 == 0;
        set->AppendRow(values, 10);
    }
    set->EndLoad();
    return set;
}

TFigures Measure(int rows, int runs,
                 const std::function<void(const QString&, const QString&)>& raw) {
    TFigures f;
    std::unique_ptr<TDataSet> set = LargeSet(rows);
    {
        // The process's first grid loads the fonts and the style; that is not the grid's cost.
        std::unique_ptr<TDataSet> few = LargeSet(50);
        TqzDBGrid warm;
        warm.resize(1200, 760);
        warm.SetDataSet(few.get());
        warm.grab();
    }

    const TMemoryStatus before = ReadMemoryStatus();
    auto grid = std::make_unique<TqzDBGrid>();
    grid->resize(1200, 760);
    grid->SetDataSet(set.get());
    const TMemoryStatus after = ReadMemoryStatus();
    // The model copies no rows; what remains is QTableView's vertical header, which keeps an
    // 8-byte record (size, mode, start position) for every row even when it is hidden with
    // fixed row heights, and which the view needs to place rows.
    f.BytesPerRow = double(after.RssKiB - before.RssKiB) * 1024 / rows;
    grid.reset();

    f.OpenMs = MedianMs(runs, [&] {
        grid = std::make_unique<TqzDBGrid>();
        grid->resize(1200, 760);
        grid->SetDataSet(set.get());
        grid->grab();  // paints the first screen, formatting its cells
    });
    raw(QStringLiteral("grid_open_ms"), QString::number(f.OpenMs, 'f', 2));

    const int qty = grid->FindColumn(QStringLiteral("Qty"));
    f.SortMs = MedianMs(runs, [&] {
        grid->TitleClick(qty);  // ascending
        grid->TitleClick(qty);  // descending
        grid->TitleClick(qty);  // back to unsorted
    });
    f.SetSortMs = MedianMs(runs, [&] {
        set->SetSort(QStringLiteral("Qty"));
        set->SetSort(QStringLiteral("Qty DESC"));
        set->SetSort(QString());
    });
    raw(QStringLiteral("grid_sort_ms"), QString::number(f.SortMs, 'f', 2));
    raw(QStringLiteral("set_sort_ms"), QString::number(f.SetSortMs, 'f', 2));

    // One screen of rows at the end of the set, formatted as the view asks for its cells.
    const int screen = grid->viewport()->height() / grid->verticalHeader()->defaultSectionSize();
    const QAbstractItemModel* model = grid->model();
    qint64 chars = 0;
    f.PageMs = MedianMs(std::max(runs, 5), [&] {
        for (int r = rows - screen; r < rows; ++r)
            for (int c = 0; c < model->columnCount(); ++c) {
                const QModelIndex index = model->index(r, c);
                chars += model->data(index, Qt::DisplayRole).toString().size();
                model->data(index, Qt::TextAlignmentRole);
                model->data(index, Qt::BackgroundRole);
            }
    });
    raw(QStringLiteral("grid_scroll_page_ms"), QString::number(f.PageMs, 'f', 3));
    // The same screen scrolled to and painted (Qt's drawing of the text included).
    QScrollBar* bar = grid->verticalScrollBar();
    bool atEnd = false;
    f.PaintMs = MedianMs(std::max(runs, 5), [&] {
        bar->setValue(atEnd ? 0 : bar->maximum());
        atEnd = !atEnd;
        grid->viewport()->grab();
    });
    raw(QStringLiteral("grid_paint_page_ms"), QString::number(f.PaintMs, 'f', 3));

    grid->SetFooterSum(QStringLiteral("Qty"));
    grid->SetFooterSum(QStringLiteral("Fund"));
    const int fund = grid->FindColumn(QStringLiteral("Fund"));
    QString sums;
    f.FooterSumMs = MedianMs(runs, [&] { sums = grid->FooterText(qty) + grid->FooterText(fund); });
    raw(QStringLiteral("grid_footer_sum_ms"), QString::number(f.FooterSumMs, 'f', 2));
    return f;
}

}  // namespace GridFigures
