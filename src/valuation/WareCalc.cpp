#include "valuation/WareCalc.h"

#include <algorithm>
#include <limits>

#include "data/NumberFormats.h"
#include "data/StockBalance.h"
#include "data/WhereText.h"

namespace {

// The warehouse conditions are kept from driving the statement (see TDialect::IndexHints): the
// lines of one ware are far fewer than the documents of one warehouse.
const char* const HouseWareSql =
    "select %h as HouseId, %w as WareId, sum(SignId*Qty) as Qty, sum(SignId*d.Fund) as Fund "
    "from putin m, putindl d where m.Id=d.MastId and WareId=%w and +HouseId=%h and BizDate<=%s "
    " union all select %h, %w, -1*sum(SignId*Qty), -1*sum(SignId*d.Fund) from takeout m, "
    "takeoutdl d where m.Id=d.MastId and WareId=%w and +HouseId=%h and BizDate<=%s "
    " union all select %h, %w, sum(Qty), sum(d.Fund) from move m, movedl d where "
    "m.Id=d.MastId and WareId=%w and +InId=%h and BizDate<=%s "
    " union all select %h, %w, -1*sum(Qty), -1*sum(d.Fund) from move m, movedl d where "
    "m.Id=d.MastId and WareId=%w and +OutId=%h and BizDate<=%s "
    " union all select %h, %w, sum(Qty), sum(d.Fund) from regulate m, regulatedl d where "
    "m.Id=d.MastId and WareId=%w and +HouseId=%h and BizDate<=%s "
    " union all select %h, %w, sum(Qty), sum(Fund) from carry m, carrydl d where "
    "m.Id=d.MastId and WareId=%w and +HouseId=%h ";

const char* const WareSql =
    "select HouseId, %w as WareId, sum(SignId*Qty) as Qty, sum(SignId*d.Fund) as Fund "
    "from putin m, putindl d where m.Id=d.MastId and WareId=%w and BizDate<=%s group by HouseId"
    " union all select HouseId, %w, -1*sum(SignId*Qty), -1*sum(SignId*d.Fund) from takeout m, "
    "takeoutdl d where m.Id=d.MastId and WareId=%w and BizDate<=%s group by HouseId"
    " union all select InId, %w, sum(Qty), sum(d.Fund) from move m, movedl d where "
    "m.Id=d.MastId and WareId=%w and BizDate<=%s group by InId"
    " union all select OutId, %w, -1*sum(Qty), -1*sum(d.Fund) from move m, movedl d where "
    "m.Id=d.MastId and WareId=%w and BizDate<=%s group by OutId"
    " union all select HouseId, %w, sum(Qty), sum(d.Fund) from regulate m, regulatedl d where "
    "m.Id=d.MastId and WareId=%w and BizDate<=%s group by HouseId"
    " union all select HouseId, %w, sum(Qty), sum(Fund) from carry m, carrydl d where "
    "m.Id=d.MastId and WareId=%w group by HouseId";

// The transfers of one warehouse are read in one pass over the transfer lines (in and out
// together), so the statement scans each line table once. Grouping by +WareId rather than
// WareId keeps SQLite from walking the lines in the order of the WareId index (a random read
// of the whole table); it scans them in storage order and sorts the groups instead.
const char* const HouseSql =
    "select %h as HouseId, +WareId as WareId, sum(SignId*Qty) as Qty, sum(SignId*d.Fund) as Fund "
    "from putin m, putindl d where m.Id=d.MastId and HouseId=%h and BizDate<=%s group by +WareId"
    " union all select %h, +WareId, -1*sum(SignId*Qty), -1*sum(SignId*d.Fund) from takeout m, "
    "takeoutdl d where m.Id=d.MastId and HouseId=%h and BizDate<=%s group by +WareId"
    " union all select %h, +WareId, "
    "sum(case when InId=%h then Qty else 0 end - case when OutId=%h then Qty else 0 end), "
    "sum(case when InId=%h then d.Fund else 0 end - case when OutId=%h then d.Fund else 0 end) "
    "from move m, movedl d where m.Id=d.MastId and (InId=%h or OutId=%h) and BizDate<=%s "
    "group by +WareId"
    " union all select %h, +WareId, sum(Qty), sum(d.Fund) from regulate m, regulatedl d where "
    "m.Id=d.MastId and HouseId=%h and BizDate<=%s group by +WareId"
    " union all select %h, +WareId, sum(Qty), sum(Fund) from carry m, carrydl d where "
    "m.Id=d.MastId and HouseId=%h group by +WareId";

const char* const AllSql =
    "select 0 as HouseId, +WareId as WareId, sum(SignId*Qty) as Qty, sum(SignId*d.Fund) as Fund "
    "from putin m, putindl d where m.Id=d.MastId and BizDate<=%s group by +WareId"
    " union all select 0, +WareId, -1*sum(SignId*Qty), -1*sum(SignId*d.Fund) from takeout m, "
    "takeoutdl d where m.Id=d.MastId and BizDate<=%s group by +WareId"
    " union all select 0, +WareId, sum(Qty), sum(d.Fund) from regulate m, regulatedl d where "
    "m.Id=d.MastId and BizDate<=%s group by +WareId"
    " union all select 0, +WareId, sum(Qty), sum(Fund) from carrydl group by +WareId";

// The members of OpenWare for every ware, grouped by warehouse and ware; +WareId as in
// HouseSql.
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

TWareCalc::TWareCalc(TDatabase* database, QObject* parent) : TQuerySet(database, parent) {
    HouseIdFld = AddField(TFieldKind::Integer, QStringLiteral("HouseId"));
    WareIdFld = AddField(TFieldKind::Integer, QStringLiteral("WareId"));
    QtyFld = AddField(TFieldKind::Float, QStringLiteral("Qty"));
    FundFld = AddField(TFieldKind::Float, QStringLiteral("Fund"));
}

int TWareCalc::OpenStatement(QString sql, int houseId, int wareId, const QDate& upToDate,
                             const TField* grouping) {
    sql.replace(QLatin1String("%h"), QString::number(houseId));
    sql.replace(QLatin1String("%w"), QString::number(wareId));
    if (upToDate.isValid())
        sql.replace(QLatin1String("%s"), Database()->DateLiteral(upToDate));
    else
        sql.remove(QLatin1String(" and BizDate<=%s"));
    return OpenText(sql, grouping);
}

int TWareCalc::OpenText(const QString& sql, const TField* grouping) {
    Close();
    SetFiltered(false);
    SetFilter(QString());
    SetRowGrouping(grouping);
    return OpenSql(Database()->Dialect().IndexHints(sql));
}

int TWareCalc::Open(TScope scope, int houseId, int wareId, const QDate& upToDate,
                    const char* documentsSql) {
    if (documentsOnly_)
        return OpenStatement(QString::fromUtf8(documentsSql), houseId, wareId, upToDate);
    QStringList conditions;
    if (scope == PairScope || scope == HouseScope)
        conditions << QStringLiteral("HouseId=%1").arg(houseId);
    if (scope == PairScope || scope == WareScope)
        conditions << QStringLiteral("WareId=%1").arg(wareId);
    const QString where =
        conditions.isEmpty() ? QString() : QStringLiteral(" where ") + conditions.join(" and ");
    // Over all warehouses together the warehouse is 0; transfers cancel out in the sums.
    const QString house =
        scope == AllScope ? QStringLiteral("0 as HouseId") : QStringLiteral("HouseId");
    const QString balance =
        QStringLiteral("select %1, WareId, Qty, Fund from stockbalance").arg(house) + where;
    if (!upToDate.isValid() || !LinesAfter(where, upToDate))
        return OpenText(balance);
    // The balance less the lines dated after the bound, where they are the fewer; the lines
    // of one ware are read through its index whatever their dates.
    if (scope == PairScope || scope == WareScope || FewerLinesAfter(upToDate)) {
        StockBalance::TLineScope later;
        later.HouseId = scope == PairScope || scope == HouseScope ? houseId : 0;
        later.WareId = scope == PairScope || scope == WareScope ? wareId : 0;
        const QString date = Database()->DateLiteral(upToDate);
        later.HeadCondition = QStringLiteral("m.BizDate>%1 or m.BizDate is null").arg(date);
        later.WithLastDate = false;
        const QString laterLines = StockBalance::PairSumsSql(*Database(), later);
        // Over every pair the rows are added up by the sums, which costs less than grouping
        // them here; a pair whose lines all lie after the bound then has rows adding up to 0.
        if (scope == EveryScope || scope == AllScope)
            return OpenText(balance +
                            QStringLiteral(" union all select %1, WareId, -1*Qty, -1*Fund from "
                                           "(%2) a")
                                .arg(house, laterLines));
        // A warehouse's or ware's rows name exactly the pairs with lines up to the bound.
        return OpenText(
            QStringLiteral("select HouseId, WareId, sum(Qty) as Qty, sum(Fund) as Fund from "
                           "(select HouseId, WareId, Qty, Fund, LineCount from stockbalance%1 "
                           "union all select HouseId, WareId, -1*Qty, -1*Fund, -1*LineCount from "
                           "(%2) a) t group by HouseId, WareId having sum(LineCount)>0")
                .arg(where, laterLines));
    }
    return OpenStatement(QString::fromUtf8(documentsSql), houseId, wareId, upToDate);
}

bool TWareCalc::LinesAfter(const QString& where, const QDate& upToDate) {
    const QString later = QStringLiteral("LastDate>%1").arg(Database()->DateLiteral(upToDate));
    TQuerySet probe(Database());
    const int n = probe.OpenSql(QStringLiteral("select 1 from stockbalance") +
                                (where.isEmpty() ? QStringLiteral(" where ") + later
                                                 : where + QStringLiteral(" and ") + later) +
                                Database()->Dialect().Limit(1));
    return n != 0;  // a failed probe takes the way that reads the documents
}

bool TWareCalc::FewerLinesAfter(const QDate& upToDate) {
    // Documents stand in for their lines: they are counted off the date index. Those after the
    // bound are counted whole; of those up to it no more than needed for the answer, so the
    // look-up costs what the later documents cost, never the whole history.
    const QString date = Database()->DateLiteral(upToDate);
    const QStringList headers{QStringLiteral("putin"), QStringLiteral("takeout"),
                              QStringLiteral("move"), QStringLiteral("regulate")};
    QStringList after;
    for (const QString& header : headers)
        after << QStringLiteral("(select count(*) from %1 where BizDate>%2 or BizDate is null)")
                     .arg(header, date);
    TQuerySet counts(Database());
    if (counts.OpenSql(QStringLiteral("select ") + after.join(QLatin1Char('+'))) != 1)
        return false;
    const auto later = qint64(counts.Field(0)->FloatAt(0));
    // On a server every row of the balance is sent as well: the balance way pays for them too.
    const qint64 limit = later + StockBalance::RowsAsDocuments(*Database()) + 1;
    QStringList upTo;
    for (const QString& header : headers)
        upTo << QStringLiteral("(select count(*) from (select 1 from %1 where BizDate<=%2%3) t)")
                    .arg(header, date,
                         Database()->Dialect().Limit(
                             int(std::min<qint64>(limit, std::numeric_limits<int>::max()))));
    if (counts.OpenSql(QStringLiteral("select ") + upTo.join(QLatin1Char('+'))) != 1)
        return false;
    return qint64(counts.Field(0)->FloatAt(0)) >= limit;
}

int TWareCalc::OpenHouseWare(int houseId, int wareId, const QDate& upToDate) {
    return Open(PairScope, houseId, wareId, upToDate, HouseWareSql);
}

int TWareCalc::OpenHouseWares(int houseId, const QList<int>& wareIds) {
    if (documentsOnly_)
        return OpenHouse(houseId);  // the warehouse's every ware holds the ones asked for
    QStringList ids{QStringLiteral("-1")};
    for (int id : wareIds)
        ids << QString::number(id);
    return OpenText(QStringLiteral("select HouseId, WareId, Qty, Fund from stockbalance where "
                                   "HouseId=%1 and WareId in (%2)")
                        .arg(QString::number(houseId), ids.join(QLatin1Char(','))));
}

int TWareCalc::OpenWare(int wareId, const QDate& upToDate) {
    return Open(WareScope, 0, wareId, upToDate, WareSql);
}

int TWareCalc::OpenHouse(int houseId, const QDate& upToDate) {
    return Open(HouseScope, houseId, 0, upToDate, HouseSql);
}

int TWareCalc::OpenAll(const QDate& upToDate) {
    return Open(AllScope, 0, 0, upToDate, AllSql);
}

int TWareCalc::OpenEveryHouse(const QDate& upToDate) {
    return Open(EveryScope, 0, 0, upToDate, EveryHouseSql);
}

TStockSum TWareCalc::SumHouse(int houseId) {
    return Rounded(RawSum(KeyFilter("HouseId", houseId)));
}

TStockSum TWareCalc::SumWare(int wareId) {
    return Rounded(RawSumWare(wareId));
}

TStockSum TWareCalc::SumHouseWare(int houseId, int wareId) {
    return Rounded(RawSum(KeyFilter("HouseId", houseId, "WareId", wareId)));
}

TStockSum TWareCalc::RawSumWare(int wareId) {
    return RawSum(KeyFilter("WareId", wareId));
}

TStockSum TWareCalc::RawSum(const QString& filter) {
    TStockSum sum;
    if (!Active())
        return sum;
    SetFilter(filter);
    SetFiltered(true);
    const int n = RecordCount();
    for (int v = 0; v < n; ++v) {
        sum.Qty += QtyFld->FloatAt(v);  // a null sum reads as 0
        sum.Fund += FundFld->FloatAt(v);
    }
    return sum;
}

TStockSum TWareCalc::Rounded(TStockSum sum) {
    // Adding 0 turns the negative zero a rounding may leave into 0.
    sum.Qty = RoundQty(sum.Qty) + 0.0;
    sum.Fund = RoundFund(sum.Fund) + 0.0;
    if (sum.Qty > 0)
        sum.Price = RoundPrice(sum.Fund / sum.Qty);
    else if (sum.Qty < 0)
        sum.Price = RoundPrice(-(sum.Fund / sum.Qty));
    return sum;
}
