/*
 * Builds the warehouse ledger for one warehouse or for all: one union statement gathers the
 * period's document lines plus a blank opening row, then the opening row is redated and the shared
 * base runs the balance from the amount on the day before the period. The statement is assembled
 * from members so that the transfer members can be dropped for all warehouses and the warehouse
 * condition cut out of the rest.
 */
#include "reports/HouseDetailSet.h"

#include "reports/HouseCalc.h"
#include "reports/PeriodSql.h"
#include "reports/ReportColumns.h"

namespace {

// The members of one warehouse: stock-in, stock-out, transfer in and out, count gain and loss.
// Fund is the line's amount signed by direction; a count loss shows its quantity as positive.
const char* const PutinMember =
    "select BizDate, dlNote, dlId, putin.Id as BillId, putin.Code as BillCode, (select Name from "
    "putintype where Id=TypeId) as Brief, (select Name from supplier where Id=SupplierId) as "
    "Company, (select Name from department where Id=DeptId) as Dept, (select Name from employee "
    "where Id=HandmanId) as Handman, WareId, ware.Code as WareCode, ware.Name as WareName, "
    "ware.Partno as WarePartNo, ware.Brand as WareBrand, ware.LookId as WareLookId, ware.Package "
    "as WarePackage, ware.Unit as WareUnit, ware.BarCode as WareBarCode, Qty, Price, "
    "SignId*putindl.Fund as Fund, putindl.Fund as InFund, putindl.Fund as OutFund, putindl.Fund "
    "as Balance from putin,putindl,ware where putin.Id=MastId and putindl.WareId=ware.Id and "
    "HouseId=%h and BizDate>=%dt1 and BizDate<=%dt2 ";
// Stock-out amounts are negated so Fund carries the direction; its InFund, OutFund and Balance are
// null placeholders.
const char* const TakeoutMember =
    " union all select BizDate, dlNote, dlId, takeout.Id, takeout.Code, (select Name from "
    "takeoutype where Id=TypeId ), (select Name from client where Id=ClientId), (select Name from "
    "department where Id=DeptId) as Dept, (select Name from employee where Id=HandmanId) as "
    "Handman, WareId, ware.Code, ware.Name, ware.Partno, ware.Brand, ware.LookId, ware.Package, "
    "ware.Unit, ware.BarCode, Qty, Price, -1*SignId*takeoutdl.Fund, null, null, null from "
    "takeout, takeoutdl, ware where takeout.Id=MastId and takeoutdl.WareId=ware.Id and "
    "HouseId=%h and BizDate>=%dt1 and BizDate<=%dt2 ";
// These members test InId and OutId rather than HouseId, so the removal of " and HouseId=%h" for
// all warehouses does not touch them.
const char* const MoveMembers =
    " union all select BizDate, dlNote, dlId, Move.Id, move.Code, '调拨入库', null, null, (select "
    "Name from employee where Id=HandmanId) as Handman, WareId, ware.Code, ware.Name, "
    "ware.Partno, ware.Brand, ware.LookId, ware.Package, ware.Unit, ware.BarCode, Qty, Price, "
    "movedl.Fund, null, null, null from movedl, move, ware where move.Id=movedl.MastId and "
    "movedl.WareId=Ware.Id and InId=%h and BizDate>=%dt1 and BizDate<=%dt2 "
    " union all select BizDate, dlNote, dlId, Move.Id, move.Code, '调拨出库', null, null, (select "
    "Name from employee where Id=HandmanId) as Handman, WareId, ware.Code, ware.Name, "
    "ware.Partno, ware.Brand, ware.LookId, ware.Package, ware.Unit, ware.BarCode, Qty, Price, "
    "-1*movedl.Fund, null, null, null from movedl, move, ware where move.Id=movedl.MastId and "
    "movedl.WareId=Ware.Id and OutId=%h and BizDate>=%dt1 and BizDate<=%dt2 ";
// Gain and loss are split on the sign of Qty and the loss quantity is negated; the amount is taken
// as stored, so its own sign moves the balance. A line whose Qty is 0 is in neither member.
const char* const RegulateMembers =
    " union all select BizDate, dlNote, dlId, regulate.Id, regulate.Code, '盘盈', null, null, "
    "(select Name from employee where Id=HandmanId) as Handman, WareId, ware.Code, ware.Name, "
    "ware.Partno, ware.Brand, ware.LookId, ware.Package, ware.Unit, ware.BarCode, Qty, Price, "
    "regulatedl.Fund, null, null, null from regulatedl, regulate, ware where "
    "regulate.Id=regulatedl.MastId and regulatedl.WareId=Ware.Id and HouseId=%h and Qty>0 and "
    "BizDate>=%dt1 and BizDate<=%dt2 "
    " union all select BizDate, dlNote, dlId, regulate.Id, regulate.Code, '盘亏', null, null, "
    "(select Name from employee where Id=HandmanId) as Handman, WareId, ware.Code, ware.Name, "
    "ware.Partno, ware.Brand, ware.LookId, ware.Package, ware.Unit, ware.BarCode, -1*Qty, Price, "
    "regulatedl.Fund, null, null, null from regulatedl, regulate, ware where "
    "regulate.Id=regulatedl.MastId and regulatedl.WareId=Ware.Id and HouseId=%h and Qty<0 and "
    "BizDate>=%dt1 and BizDate<=%dt2 ";
// The opening row comes first within its date: its BillId 0 sorts before every document (a
// null would sort first on SQLite but last on PostgreSQL) and is cleared after loading.
const char* const OpeningMember =
    " union all select %dt1, null, null, 0, null, '期初结存', null, null, null, null, null, null, "
    "null, null, null, null, null, null, null, null, null, null, null, null"
    " order by BizDate,BillId,dlId";

}  // namespace

THouseDetailSet::THouseDetailSet(TDatabase* database, QObject* parent)
    : TDocLedgerSet(QStringLiteral("Dept"), QStringLiteral("部门"), database, parent) {}

bool THouseDetailSet::Calculate(const QDate& beginDate, const QDate& endDate, int houseId,
                                const QString& houseName) {
    RPeriodWhere w;
    w.BeginDate = beginDate;
    w.EndDate = endDate;
    w.HouseId = houseId;
    w.HouseName = houseName;
    w.HouseId2 = houseId;
    w.HouseName2 = houseName;
    where_->Assign(w);
    TEmptyUnlessFinished result(*this);
    if (!PeriodInOrder(beginDate, endDate))
        return false;

    // Example: houseId -1 drops the transfer members and strips " and HouseId=%h" from every other
    // member, so the statement reads every warehouse.
    const bool allHouses = houseId < 0;
    QString sql = QString::fromUtf8(PutinMember) + QString::fromUtf8(TakeoutMember) +
                  (allHouses ? QString() : QString::fromUtf8(MoveMembers)) +
                  QString::fromUtf8(RegulateMembers) + QString::fromUtf8(OpeningMember);
    if (allHouses)
        sql.remove(QLatin1String(" and HouseId=%h"));
    if (OpenSql(PeriodSql(sql, *Database(), houseId, beginDate, endDate)) < 0)
        return false;

    THouseCalc opening(Database());
    // Opened at the day before the period so the opening amount leaves out the period's own lines;
    // Sum with a negative id adds up every warehouse.
    if (opening.Open(beginDate.addDays(-1)) < 0)
        return false;
    TControlsHeld held(*this);
    {
        // The opening row is the statement's first, whatever the view's sort or filter.
        TLoadOrder order(*this);
        First();
        // The date moves to the day before only now, while the view's sort is off, so the row
        // keeps its place at the top and matches the date of the opening amount.
        BizDateFld->SetValue(beginDate.addDays(-1));
        BillIdFld->SetNull();
        Post();
        // The opening row's Fund is null and counts as 0, so its Balance shows the opening amount.
        // Example: opening 1200.50 and a first stock-out of 200 give balances 1200.50, then
        // 1000.50.
        RunBalance(opening.Sum(houseId));
    }
    // RunBalance's own First ran while this scope's TLoadOrder was still active, so this call is
    // needed to land on the first row of the restored view.
    First();
    return result.Finished();
}
