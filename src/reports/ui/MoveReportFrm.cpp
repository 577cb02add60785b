/*
 * Sets up the transfer report: the transfer condition boxes in their report form, five per row,
 * and three views that share one conditions function: the per-ware summary, the lines, capped at
 * DocumentColumns::LineListCap rows, and the document list. Only the last two open bills. Start
 * then sets the tab order, puts the period on the current month and selects the summary view.
 */
#include "reports/ui/MoveReportFrm.h"

#include "data/Operator.h"
#include "documents/DocumentColumns.h"
#include "documents/MoveSet.h"
#include "documents/ui/MoveBoxes.h"
#include "documents/ui/PubFrm.h"

TMoveReportFrm::TMoveReportFrm(QWidget* parent, TDatabase* database)
    : TDocReportFrm(QStringLiteral("MoveReportFrm"), QStringLiteral("调拨报表"), TPubFrm::Move, 5,
                    parent, database),
      MoveBoxes(new TMoveBoxes(Boxes(), TMoveBoxes::TForm::Report)) {
    // The lambda captures the boxes pointer, so each view's search reads the conditions as they
    // stand when "查询" runs.
    const auto conditions = [boxes = MoveBoxes] { return boxes->Conditions(); };
    const QStringList lineSums = {QStringLiteral("Qty"), QStringLiteral("dFund")};
    // The transfer views print through other groups than the keys of their layouts.
    AddView(DocReportView(QStringLiteral("调拨汇总表"), new TMoveWareSumSet(database, this), 325,
                          317, SummarySums(), false, conditions));
    TDocReportView lines =
        DocReportView(QStringLiteral("调拨明细表"), new TMoveWareQrySet(database, this), 324, 318,
                      lineSums, true, conditions);
    // Only the line view caps its rows; the other two keep RowCap at 0, which means no limit.
    lines.RowCap = DocumentColumns::LineListCap;
    AddView(lines);
    AddView(DocReportView(QStringLiteral("调拨单列表"), new TMoveSet(database, this), 323, 319, {},
                          true, conditions));
    Start(SummaryView, MoveBoxes->dtpBegin1, MoveBoxes->dtpEnd1);
}

TMoveReportFrm* TMoveReportFrm::ShowWindow(QWidget* parent, int view) {
    // The right is checked first, so no window is created without it.
    AppOperator().CheckRight(Right);
    return ShowDocReport<TMoveReportFrm>(parent, view);
}
