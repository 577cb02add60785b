/*
 * Opens one statement giving each warehouse-and-ware pair's signed quantity and amount up to a
 * date: stock-in adds, stock-out subtracts, transfers add to InId and subtract from OutId, counts
 * add as stored, and carry-over opening rows are added without a date bound. One pair may appear
 * in several rows.
 */
#include "reports/HouseWareCalc.h"

namespace {

// Grouping by +WareId keeps SQLite scanning the lines in storage order instead of walking the
// WareId index (see TWareCalc); PostgreSQL gets the plain column.
const char* const EveryHouseSql =
    "select HouseId, +WareId as WareId, sum(SignId*Qty) as Qty, sum(SignId*d.Fund) as Fund "
    "from putin m, putindl d where m.Id=d.MastId and BizDate<=%s group by HouseId, +WareId"
    " union all select HouseId, +WareId, -1*sum(SignId*Qty), -1*sum(SignId*d.Fund) from "
    "takeout m, takeoutdl d where m.Id=d.MastId and BizDate<=%s group by HouseId, +WareId"
    " union all select InId, +WareId, sum(Qty), sum(d.Fund) from move m, movedl d where "
    "m.Id=d.MastId and BizDate<=%s group by InId, +WareId"
    " union all select OutId, +WareId, -1*sum(Qty), -1*sum(d.Fund) from move m, movedl d where "
    "m.Id=d.MastId and BizDate<=%s group by OutId, +WareId"
    " union all select HouseId, +WareId, sum(Qty), sum(d.Fund) from regulate m, regulatedl d "
    "where m.Id=d.MastId and BizDate<=%s group by HouseId, +WareId"
    " union all select HouseId, +WareId, sum(Qty), sum(Fund) from carry m, carrydl d where "
    "m.Id=d.MastId group by HouseId, +WareId";

}  // namespace

int THouseWareCalc::OpenEveryHouse(const QDate& upToDate) {
    QString sql = QString::fromUtf8(EveryHouseSql);
    if (Database()->Backend() == TBackend::PostgreSQL)
        sql.replace(QLatin1String("+WareId"), QLatin1String("WareId"));
    // An invalid date removes every date condition, so the balance covers all dates; the
    // carry-over member has none to remove.
    if (upToDate.isValid())
        sql.replace(QLatin1String("%s"), Database()->DateLiteral(upToDate));
    else
        sql.remove(QLatin1String(" and BizDate<=%s"));
    // The filter is switched off and cleared so lookups on the new rows start from none.
    Close();
    SetFiltered(false);
    SetFilter(QString());
    return OpenSql(sql);
}
