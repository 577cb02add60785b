/*
 * Builds the department ledger from one statement: the stock-in and stock-out lines of a
 * department within a period, read in date, bill and line order, then given a running amount by
 * the shared ledger base. The request goes into the period conditions before anything else, so
 * Where() reports it even when the calculation stops early.
 */
#include "reports/DeptDetailSet.h"
#include "reports/PeriodSql.h"
#include "reports/ReportColumns.h"

namespace {

// Stock-out lines are negated (-1*SignId*Fund), so Fund carries the direction; the InFund, OutFund
// and Balance columns only reserve places that RunBalance overwrites.
const char* const DeptSql =
    "select BizDate, dlNote, dlId, putin.Id as BillId, putin.Code as BillCode, (select Name from "
    "putintype where Id=TypeId) as Brief, (select Name from supplier where Id=SupplierId) as "
    "Company, (select Name from warehouse where Id=HouseId) as House, (select Name from employee "
    "where Id=HandmanId) as Handman, WareId, ware.Code as WareCode, ware.Name as WareName, "
    "ware.Partno as WarePartNo, ware.Brand as WareBrand, ware.LookId as WareLookId, ware.Package "
    "as WarePackage, ware.Unit as WareUnit, ware.BarCode as WareBarCode, Qty, Price, "
    "SignId*putindl.Fund as Fund, putindl.Fund as InFund, putindl.Fund as OutFund, putindl.Fund "
    "as Balance from putin,putindl,ware where putin.Id=MastId and putindl.WareId=ware.Id and "
    "DeptId=%h and BizDate>=%dt1 and BizDate<=%dt2  union all select BizDate, dlNote, dlId, "
    "takeout.Id, takeout.Code, (select Name from takeoutype where Id=TypeId ), (select Name from "
    "client where Id=ClientId), (select Name from warehouse where Id=HouseId) as House, (select "
    "Name from employee where Id=HandmanId) as Handman, WareId, ware.Code, ware.Name, "
    "ware.Partno, ware.Brand, ware.LookId, ware.Package, ware.Unit, ware.BarCode, Qty, Price, "
    "-1*SignId*takeoutdl.Fund, null, null, null from takeout, takeoutdl, ware where "
    "takeout.Id=MastId and takeoutdl.WareId=ware.Id and DeptId=%h and BizDate>=%dt1 and "
    "BizDate<=%dt2  order by BizDate,BillId,dlId";

}  // namespace

TDeptDetailSet::TDeptDetailSet(TDatabase* database, QObject* parent)
    : TDocLedgerSet(QStringLiteral("House"), QStringLiteral("仓库"), database, parent) {}

bool TDeptDetailSet::Calculate(int deptId, const QString& deptName, const QDate& beginDate,
                               const QDate& endDate) {
    RPeriodWhere w;
    w.DeptId = deptId;
    w.DeptName = deptName;
    w.BeginDate = beginDate;
    w.EndDate = endDate;
    where_->Assign(w);
    TEmptyUnlessFinished result(*this);
    if (!PeriodInOrder(beginDate, endDate))
        return false;
    if (OpenSql(PeriodSql(QString::fromUtf8(DeptSql), *Database(), deptId, beginDate, endDate)) < 0)
        return false;
    // There is no opening row or opening amount: the balance starts at 0 and ends at the period's
    // net movement on the last line.
    RunBalance(0);
    return result.Finished();
}
