/*
 * Builds the warehouse ledger window on the calculated-report base: a warehouse condition, a
 * period, one grid over the ledger set whose footer sums InFund and OutFund, and a print entry.
 * OpenHouseDetail fills the conditions before it shows the window and queries. DoQuery reads the
 * three conditions and hands the set's calculation to RunCalculation together with the set's
 * OnProgress.
 */
#include "reports/ui/HouseDetailReportFrm.h"

#include "masterdata/ui/RefComboBox.h"
#include "widgets/ui/qzDBGrid.h"
#include "widgets/ui/qzDateTimePicker.h"

THouseDetailReportFrm::THouseDetailReportFrm(QWidget* parent, TDatabase* database)
    : TCalcReportFrm(parent, QStringLiteral("HouseDetailReportFrm"),
                     QStringLiteral("仓库收发明细账"), database),
      HouseDetailSet(new THouseDetailSet(Database(), this)) {
    cbHouse1 = AddHouseCondition();
    AddPeriodConditions(dtpBegin1, dtpEnd1);

    grdHouseDetail1 =
        AddGrid(QStringLiteral("grdHouseDetail1"), HouseDetailSet, HouseDetailSet->Where(),
                LayoutKey, PrintGroup, {QStringLiteral("InFund"), QStringLiteral("OutFund")});
    AddMenuEntry(QStringLiteral("打印"), QStringLiteral("mnuPrint1"), [this] { PrintReport(); });
}

THouseDetailReportFrm* THouseDetailReportFrm::ShowWindow(QWidget* parent, TDatabase* database) {
    auto* frm = new THouseDetailReportFrm(parent, database);
    frm->show();
    return frm;
}

THouseDetailReportFrm* THouseDetailReportFrm::OpenHouseDetail(QWidget* parent, int houseId,
                                                              const QDate& beginDate,
                                                              const QDate& endDate,
                                                              TDatabase* database) {
    auto* frm = new THouseDetailReportFrm(parent, database);
    // The conditions are set before show and Query, so the first calculation runs on this
    // warehouse and period rather than on the window's defaults.
    frm->cbHouse1->SelectId(houseId);
    frm->dtpBegin1->SetAsDate(beginDate);
    frm->dtpEnd1->SetAsDate(endDate);
    frm->show();
    frm->Query();
    return frm;
}

void THouseDetailReportFrm::DoQuery() {
    // The warehouse and both dates are read once here, before the calculation starts, and are
    // passed to Calculate as values.
    const RHouse house = cbHouse1->House();
    const QDate begin = dtpBegin1->AsDate().toDate();
    const QDate end = dtpEnd1->AsDate().toDate();
    RunCalculation(*HouseDetailSet, HouseDetailSet->OnProgress,
                   [&] { return HouseDetailSet->Calculate(begin, end, house.Id, house.Name); });
}
