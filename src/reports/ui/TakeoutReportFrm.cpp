/*
 * Builds the "出库报表" window with three views: a summary per ware, the lines and the documents. The
 * stock condition boxes belong to the window, and every view takes its conditions from
 * TakeoutConditions through one shared closure. The window opens on the summary view, bounded by
 * the boxes' two date pickers.
 */
#include "reports/ui/TakeoutReportFrm.h"

#include "documents/DocumentColumns.h"
#include "documents/TakeoutSet.h"
#include "documents/ui/PubFrm.h"
#include "documents/ui/StockBillBoxes.h"

TTakeoutReportFrm::TTakeoutReportFrm(QWidget* parent, TDatabase* database)
    : TDocReportFrm(QStringLiteral("TakeoutReportFrm"), QStringLiteral("出库报表"),
                    TPubFrm::Takeout, 6, parent, database),
      StockBoxes(new TStockBillBoxes(Boxes(), true, TStockBillBoxes::TForm::Report)) {
    // The closure holds the boxes pointer, so each view reads the conditions as they stand when it
    // runs.
    const auto conditions = [boxes = StockBoxes] { return boxes->TakeoutConditions(); };
    const QStringList lineSums = {QStringLiteral("sQty"), QStringLiteral("sFund")};
    AddView(DocReportView(QStringLiteral("出库汇总表"), new TTakeoutWareSumSet(database, this), 131,
                          131, SummarySums(), false, conditions));
    TDocReportView lines =
        DocReportView(QStringLiteral("出库明细表"), new TTakeoutWareSet(database, this), 202, 202,
                      lineSums, true, conditions);
    // Only the line view has a row cap; the summary and document views have none.
    lines.RowCap = DocumentColumns::LineListCap;
    AddView(lines);
    AddView(DocReportView(QStringLiteral("出库单列表"), new TTakeoutSet(database, this), 304, 304,
                          {}, true, conditions));
    Start(SummaryView, StockBoxes->dtpBegin1, StockBoxes->dtpEnd1);
}

TTakeoutReportFrm* TTakeoutReportFrm::ShowWindow(QWidget* parent, int view) {
    return ShowDocReport<TTakeoutReportFrm>(parent, view);
}
