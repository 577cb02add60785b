#include "reports/HouseCalc.h"

#include "data/NumberFormats.h"

namespace {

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
    byHouse_.clear();
    total_ = 0;
    const int rows = OpenSql(QString::fromUtf8(BalanceSql)
                                 .replace(QLatin1String("%s"), Database()->DateLiteral(upToDate)));
    for (int v = 0; v < rows; ++v) {
        const double fund = FundFld->FloatAt(v);
        byHouse_[int(HouseIdFld->IntegerAt(v))] += fund;
        total_ += fund;
    }
    return rows;
}

double THouseCalc::Raw(int houseId) const {
    return houseId < 0 ? total_ : byHouse_.value(houseId);
}

double THouseCalc::Sum(int houseId) const {
    return RoundFund(Raw(houseId));
}
