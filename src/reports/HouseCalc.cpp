/*
 * Gives each warehouse's stock amount up to a date from one grouped statement opened once, then
 * summed per warehouse by filtering its rows.
 */
#include "reports/HouseCalc.h"

#include "data/NumberFormats.h"
#include "data/WhereText.h"

namespace {

// A warehouse may have up to six rows, one per member; transfers count for InId and against OutId.
// Example: stock-in 500, stock-out -120 and carry-over 80 give 460.
const char* const BalanceSql =
    "select HouseId, sum(SignId*d.Fund) as Fund from putin m, putindl d where m.Id=d.MastId and "
    "BizDate<=%s group by HouseId union all select HouseId, -1*sum(SignId*d.Fund) from takeout m, "
    "takeoutdl d where m.Id=d.MastId and BizDate<=%s group by HouseId union all select InId, "
    "sum(d.Fund) from move m, movedl d where m.Id=d.MastId and BizDate<=%s group by InId union "
    "all select OutId, -1*sum(d.Fund) from move m, movedl d where m.Id=d.MastId and BizDate<=%s "
    "group by OutId union all select HouseId, sum(d.Fund) from regulate m, regulatedl d where "
    "m.Id=d.MastId and BizDate<=%s group by HouseId union all select HouseId, sum(Fund) from "
    "carrydl group by HouseId";

}  // namespace

THouseCalc::THouseCalc(TDatabase* database, QObject* parent) : TQuerySet(database, parent) {
    HouseIdFld = AddField(TFieldKind::Integer, QStringLiteral("HouseId"));
    FundFld = AddField(TFieldKind::Float, QStringLiteral("Fund"));
}

int THouseCalc::Open(const QDate& upToDate) {
    Close();
    SetFiltered(false);
    // Every %s gets the same date literal; the carry-over member has no date condition.
    return OpenSql(QString::fromUtf8(BalanceSql)
                       .replace(QLatin1String("%s"), Database()->DateLiteral(upToDate)));
}

double THouseCalc::Raw(int houseId) {
    if (!Active())
        return 0;
    // A negative id leaves the filter off: every warehouse.
    if (houseId >= 0)
        SetFilter(KeyFilter("HouseId", houseId));
    // Set on every call, so a negative id also clears a filter left by an earlier Sum.
    SetFiltered(houseId >= 0);
    return SumField(FundFld);  // a null sum counts 0
}

double THouseCalc::Sum(int houseId) {
    return RoundFund(Raw(houseId));
}
