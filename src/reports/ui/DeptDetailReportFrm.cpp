/*
 * Builds the department ledger window on the calculator base. A TDeptDetailSet serves as both the
 * grid's table and the calculator. The constructor adds the department and period conditions, one
 * grid with footer sums of InFund and OutFund, and a print entry. DoQuery reads the conditions and
 * passes the calculation to RunCalculation with the set's own progress event.
 */
#include "reports/ui/DeptDetailReportFrm.h"

#include "data/Prompt.h"
#include "masterdata/ui/RefComboBox.h"
#include "reports/DeptDetailSet.h"
#include "widgets/ui/qzDBGrid.h"
#include "widgets/ui/qzDateTimePicker.h"

TDeptDetailReportFrm::TDeptDetailReportFrm(QWidget* parent, TDatabase* database)
    : TCalcReportFrm(parent, QStringLiteral("DeptDetailReportFrm"),
                     QStringLiteral("部门收发明细账"), database) {
    calc_ = new TDeptDetailSet(Database(), this);

    cbDept1 = new TRefComboBox(pnlCondition1, Database());
    cbDept1->setObjectName(QStringLiteral("cbDept1"));
    cbDept1->FillDepts();
    cbDept1->setMinimumContentsLength(12);
    // A list that has departments starts on the first; an empty list is left without a choice.
    if (cbDept1->count() > 0)
        cbDept1->setCurrentIndex(0);
    AddCondition(QStringLiteral("部门"), cbDept1);
    AddPeriodConditions(dtpBegin1, dtpEnd1);

    grdLedger1 = AddGrid(QStringLiteral("grdLedger1"), calc_, calc_->Where(), LayoutKey, PrintGroup,
                         {QStringLiteral("InFund"), QStringLiteral("OutFund")});
    AddMenuEntry(QStringLiteral("打印"), QStringLiteral("mnuPrint1"), [this] { PrintReport(); });
}

TDeptDetailReportFrm* TDeptDetailReportFrm::ShowWindow(QWidget* parent, TDatabase* database) {
    auto* frm = new TDeptDetailReportFrm(parent, database);
    frm->show();
    return frm;
}

void TDeptDetailReportFrm::DoQuery() {
    const RDept dept = cbDept1->Dept();
    // A negative id means no department was chosen. The calculation does not start and the focus
    // goes to the list.
    if (dept.Id < 0) {
        ShowInfo(QStringLiteral("请先选择部门"));
        cbDept1->setFocus();
        return;
    }
    const QDate begin = dtpBegin1->date();
    const QDate end = dtpEnd1->date();
    // The lambda captures the locals by reference. That holds because RunCalculation calls it
    // before DoQuery returns.
    RunCalculation(*calc_, calc_->OnProgress,
                   [&] { return calc_->Calculate(dept.Id, dept.Name, begin, end); });
}
