/*
 * Shows the class summary of ware stock. The constructor builds two calculators, one over all
 * warehouses and one per warehouse, and binds each to its own grid. The warehouse box decides
 * which calculator CurrentCalc returns. HouseChanged closes both tables and brings that
 * calculator's grid to the front. DoQuery runs the calculator with the conditions read from the
 * controls at that moment.
 */
#include "reports/ui/WclassTotalReportFrm.h"

#include "data/Operator.h"
#include "masterdata/ui/RefComboBox.h"
#include "reports/WclassTotalSet.h"
#include "widgets/ui/qzDBGrid.h"
#include "widgets/ui/qzDateTimePicker.h"

TWclassTotalReportFrm::TWclassTotalReportFrm(QWidget* parent, TDatabase* database)
    : TCalcReportFrm(parent, QStringLiteral("WclassTotalReportFrm"), QStringLiteral("存货分类汇总"),
                     database) {
    AppOperator().CheckRight(Right);
    // Both calculators must exist before the grids, since each grid is bound to its calculator and
    // to that calculator's Where.
    calcAll_ = new TWclassTotalSet(Database(), this);
    calcHouse_ = new TWclassTotalSetH(Database(), this);

    cbHouse1 = AddHouseCondition();
    AddPeriodConditions(dtpBegin1, dtpEnd1);

    // No footer: the class rows include one another (and "全部" includes them all), so a
    // column sum would count amounts several times.
    grdAll1 = AddGrid(QStringLiteral("grdAll1"), calcAll_, calcAll_->Where(), LayoutKeyAll,
                      PrintGroupAll);
    grdHouse1 = AddGrid(QStringLiteral("grdHouse1"), calcHouse_, calcHouse_->Where(),
                        LayoutKeyHouse, PrintGroupHouse);
    AddMenuEntry(QStringLiteral("打印"), QStringLiteral("mnuPrint1"), [this] { PrintReport(); });

    connect(cbHouse1, &QComboBox::currentIndexChanged, this, [this] { HouseChanged(); });
    // Called once directly so that the grid matching the first warehouse is in front before any
    // calculation runs.
    HouseChanged();
}

TWclassTotalReportFrm* TWclassTotalReportFrm::ShowWindow(QWidget* parent, TDatabase* database) {
    auto* frm = new TWclassTotalReportFrm(parent, database);
    frm->show();
    frm->Query();
    return frm;
}

TWclassTotalBase* TWclassTotalReportFrm::CurrentCalc() const {
    if (cbHouse1->House().Id < 0)
        return calcAll_;
    return calcHouse_;
}

RPeriodWhere TWclassTotalReportFrm::Conditions() const {
    RPeriodWhere where;
    where.HouseId = cbHouse1->House().Id;
    where.HouseName = cbHouse1->currentText();
    where.HouseId2 = where.HouseId;
    where.HouseName2 = where.HouseName;
    where.BeginDate = dtpBegin1->date();
    where.EndDate = dtpEnd1->date();
    return where;
}

void TWclassTotalReportFrm::HouseChanged() {
    CloseTables();
    ShowGrid(CurrentCalc() == calcAll_ ? grdAll1 : grdHouse1);
}

void TWclassTotalReportFrm::DoQuery() {
    TWclassTotalBase* calc = CurrentCalc();
    const RPeriodWhere where = Conditions();
    // The calculator and the conditions are read once here, so the run matches the grid that
    // HouseChanged brought to the front.
    RunCalculation(*calc, [&] { return calc->Calculate(where); });
}
