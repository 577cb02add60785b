/*
 * Builds the warehouse summary window: a period condition, and one grid over the summary set with
 * print and detail entries, where a double-click also opens the detail. DoQuery copies the
 * pickers' dates into a period record and runs the set's calculation. ShowDetail reads the period
 * back from the set's own Where record rather than from the pickers.
 */
#include "reports/ui/HouseTotalReportFrm.h"

#include "data/Operator.h"
#include "reports/ui/HouseDetailReportFrm.h"
#include "widgets/ui/qzDBGrid.h"
#include "widgets/ui/qzDateTimePicker.h"

THouseTotalReportFrm::THouseTotalReportFrm(QWidget* parent, TDatabase* database)
    : TCalcReportFrm(parent, QStringLiteral("HouseTotalReportFrm"), QStringLiteral("仓库汇总"),
                     database),
      HouseTotalSet(new THouseTotalSet(Database(), this)) {
    AddPeriodConditions(dtpBegin1, dtpEnd1);

    QStringList sums;
    // Every field from BeginFundFld to the last one is summed in the footer, so the fund columns
    // must stay the set's trailing fields.
    for (int f = HouseTotalSet->BeginFundFld->Index(); f < HouseTotalSet->FieldCount(); ++f)
        sums << HouseTotalSet->Field(f)->FieldName();
    grdHouseTotal1 = AddGrid(QStringLiteral("grdHouseTotal1"), HouseTotalSet,
                             HouseTotalSet->Where(), LayoutKey, PrintGroup, sums);
    AddMenuEntry(QStringLiteral("打印"), QStringLiteral("mnuPrint1"), [this] { PrintReport(); });
    AddMenuSeparator();
    AddMenuEntry(QStringLiteral("明细"), QStringLiteral("mnuDetail1"), [this] { ShowDetail(); });
    SetDoubleClick([this] { ShowDetail(); });
}

THouseTotalReportFrm* THouseTotalReportFrm::ShowWindow(QWidget* parent, TDatabase* database) {
    // The right is checked before the window is built; the constructor itself checks no right.
    AppOperator().CheckRight(Right);
    auto* frm = new THouseTotalReportFrm(parent, database);
    frm->show();
    return frm;
}

void THouseTotalReportFrm::DoQuery() {
    RPeriodWhere where;
    where.BeginDate = dtpBegin1->AsDate().toDate();
    where.EndDate = dtpEnd1->AsDate().toDate();
    RunCalculation(*HouseTotalSet, [&] { return HouseTotalSet->Calculate(where); });
}

TCalcReportFrm* THouseTotalReportFrm::ShowDetail() {
    // Without calculated data, or with no rows, there is no warehouse to open, so the caller gets
    // nullptr.
    if (!DataReady() || HouseTotalSet->IsEmpty())
        return nullptr;
    const TPeriodWhere& period = *HouseTotalSet->Where();
    return THouseDetailReportFrm::OpenHouseDetail(
        parentWidget(), int(HouseTotalSet->HouseIdFld->AsInteger()), period.BeginDateFld->AsDate(),
        period.EndDateFld->AsDate(), Database());
}
