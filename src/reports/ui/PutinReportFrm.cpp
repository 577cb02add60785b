/*
 * Builds the "入库报表" window with three views: a summary per ware, the lines and the documents. The
 * stock condition boxes belong to the window, and every view takes its conditions from those boxes
 * through one shared closure. The window opens on the summary view, bounded by the boxes' two date
 * pickers.
 */
#include "reports/ui/PutinReportFrm.h"

#include "documents/DocumentColumns.h"
#include "documents/PutinSet.h"
#include "documents/ui/PubFrm.h"
#include "documents/ui/StockBillBoxes.h"

TPutinReportFrm::TPutinReportFrm(QWidget* parent, TDatabase* database)
    : TDocReportFrm(QStringLiteral("PutinReportFrm"), QStringLiteral("入库报表"), TPubFrm::Putin, 6,
                    parent, database),
      StockBoxes(new TStockBillBoxes(Boxes(), false, TStockBillBoxes::TForm::Report)) {
    // The closure holds the boxes pointer, so each view reads the conditions as they stand when it
    // runs, not as they were at construction.
    const auto conditions = [boxes = StockBoxes] { return boxes->PutinConditions(); };
    const QStringList lineSums = {QStringLiteral("sQty"), QStringLiteral("sFund")};
    AddView(DocReportView(QStringLiteral("入库汇总表"), new TPutinWareSumSet(database, this), 130,
                          130, SummarySums(), false, conditions));
    TDocReportView lines =
        DocReportView(QStringLiteral("入库明细表"), new TPutinWareSet(database, this), 200, 200,
                      lineSums, true, conditions);
    // Only the line view has a row cap; the summary and document views are added without one.
    lines.RowCap = DocumentColumns::LineListCap;
    AddView(lines);
    AddView(DocReportView(QStringLiteral("入库单列表"), new TPutinSet(database, this), 302, 302, {},
                          true, conditions));
    Start(SummaryView, StockBoxes->dtpBegin1, StockBoxes->dtpEnd1);
}

TPutinReportFrm* TPutinReportFrm::ShowWindow(QWidget* parent, int view) {
    return ShowDocReport<TPutinReportFrm>(parent, view);
}
