/*
 * Sums quantity and fund per key, either over the rows of a TWareCalc (keyed by ware, by warehouse
 * or by the pair) or through one query over every document table grouped by warehouse and ware.
 * Lookups return the sums rounded to the number formats, or an empty pair for an unknown key.
 */
#include "reports/BalanceIndex.h"

#include <QSqlQuery>

#include "data/Database.h"
#include "data/NumberFormats.h"
#include "valuation/WareCalc.h"

namespace {

// The warehouse Id fills the high 32 bits and the ware's low 32 bits the rest; for example, house
// 2 and ware 5 give 2·2³² + 5 = 8589934597.
qint64 PairKey(qint64 houseId, qint64 wareId) {
    return (houseId << 32) | quint32(wareId);
}

// The members of TWareCalc's balance of one ware, for every ware: grouped by warehouse and
// ware. Grouping by +WareId keeps SQLite scanning the lines in storage order rather than
// walking the WareId index (as TWareCalc does); PostgreSQL gets the plain column.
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

// Filtering is switched off so every row counts, and an inactive calc gives an empty index. Rows
// with the same key add up, so a Ware key merges all warehouses.
TBalanceIndex::TBalanceIndex(TWareCalc& calc, TKey key) {
    calc.SetFiltered(false);
    const int n = calc.Active() ? calc.RecordCount() : 0;
    sums_.reserve(n);
    for (int v = 0; v < n; ++v) {
        const qint64 house = calc.HouseIdFld->IntegerAt(v);
        const qint64 ware = calc.WareIdFld->IntegerAt(v);
        const qint64 k = key == TKey::Ware    ? ware
                         : key == TKey::House ? house
                                              : PairKey(house, ware);
        TQtyFund& s = sums_[k];
        s.Qty += calc.QtyFld->FloatAt(v);  // a null sum reads as 0
        s.Fund += calc.FundFld->FloatAt(v);
    }
}

TBalanceIndex TBalanceIndex::EveryHouse(TDatabase& db, const QDate& upToDate) {
    QString sql = QString::fromUtf8(EveryHouseSql);
    if (db.Backend() == TBackend::PostgreSQL)
        sql.replace(QLatin1String("+WareId"), QLatin1String("WareId"));
    // Every date placeholder gets the same literal; without a valid date each date condition is
    // removed. The carry part never has a date condition, so it always counts.
    if (upToDate.isValid())
        sql.replace(QLatin1String("%s"), db.DateLiteral(upToDate));
    else
        sql.remove(QLatin1String(" and BizDate<=%s"));
    TBalanceIndex index;
    QSqlQuery q = db.NewQuery();
    db.RunQuery(q, sql, {}, {}, true);
    while (q.next()) {
        // Several union parts can yield the same pair, so their rows are added together.
        TQtyFund& s = index.sums_[PairKey(q.value(0).toLongLong(), q.value(1).toLongLong())];
        s.Qty += q.value(2).toDouble();  // a null sum reads as 0
        s.Fund += q.value(3).toDouble();
    }
    return index;
}

TQtyFund TBalanceIndex::Rounded(qint64 key) const {
    const auto it = sums_.constFind(key);
    if (it == sums_.constEnd())
        return {};
    return {RoundQty(it->Qty), RoundFund(it->Fund)};
}

// Meant for an index keyed by ware or by warehouse alone, where the Id is the key itself.
TQtyFund TBalanceIndex::Sum(int id) const {
    return Rounded(id);
}

TQtyFund TBalanceIndex::Sum(int houseId, int wareId) const {
    return Rounded(PairKey(houseId, wareId));
}
