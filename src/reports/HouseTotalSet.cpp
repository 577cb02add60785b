#include "reports/HouseTotalSet.h"

#include "data/NumberFormats.h"
#include "data/WhereText.h"
#include "reports/HouseCalc.h"
#include "reports/PeriodSql.h"
#include "reports/ReportColumns.h"

namespace {

// Amounts of the period per kind (BizId), warehouse and direction (SignId): 0 stock-in, 1
// stock-out, 2 transfer in, 3 transfer out, 4 count gain, 5 count loss (as a positive figure).
const char* const HousePeriodSql =
    "select 0 as BizId, HouseId, SignId, sum(d.Fund) as Fund, count(*) from putin m, putindl d "
    "where m.Id=d.MastId and BizDate>=%dt1 and BizDate<=%dt2 group by HouseId, SignId union "
    "all select 1, HouseId, SignId, sum(d.Fund), count(*) from takeout m, takeoutdl d where "
    "m.Id=d.MastId and BizDate>=%dt1 and BizDate<=%dt2 group by HouseId, SignId union all "
    "select 2, InId, 1, sum(d.Fund), count(*) from move m, movedl d where m.Id=d.MastId and "
    "BizDate>=%dt1 and BizDate<=%dt2 group by InId union all select 3, OutId, -1, sum(d.Fund), "
    "count(*) from move m, movedl d where m.Id=d.MastId and BizDate>=%dt1 and BizDate<=%dt2 "
    "group by OutId union all select 4, HouseId, 1, sum(d.Fund), count(*) from regulate m, "
    "regulatedl d where m.Id=d.MastId and d.Fund>=0 and BizDate>=%dt1 and BizDate<=%dt2 group "
    "by HouseId union all select 5, HouseId, -1, -1*sum(d.Fund), count(*) from regulate m, "
    "regulatedl d where m.Id=d.MastId and d.Fund<0 and BizDate>=%dt1 and BizDate<=%dt2 group "
    "by HouseId";

}  // namespace

THouseTotalSet::THouseTotalSet(TDatabase* database, QObject* parent)
    : TFundTotalSet(database, parent) {
    HouseIdFld = AddField(TFieldKind::Integer, QStringLiteral("HouseId"), false);
    HouseNameFld = AddFieldDef(TFieldKind::Text, QStringLiteral("HouseName"), 50, true,
                               QStringLiteral("仓库名称"));
    DeclareFunds(true);
    CreateTable();
}

bool THouseTotalSet::Calculate(const RPeriodWhere& conditions) {
    TTiming timing(*this);
    where_->Assign(conditions);
    TEmptyUnlessFinished result(*this);
    const QDate begin = conditions.BeginDate;
    const QDate end = conditions.EndDate;
    if (!PeriodInOrder(begin, end))
        return false;

    // Warehouses in id order, so both back ends list them alike.
    TQuerySet houses(db_);
    const int n = houses.OpenSql(QStringLiteral("select Id, Name from warehouse order by Id"));
    if (n < 0)
        return false;
    std::vector<TRowValues> rows(size_t(n), TRowValues(*this));
    for (int v = 0; v < n; ++v) {
        rows[size_t(v)].Set(HouseIdFld, houses.ValueAt(v, 0));
        rows[size_t(v)].Set(HouseNameFld, houses.ValueAt(v, 1));
    }
    auto houseOf = [&](int v) { return int(houses.Field(0)->IntegerAt(v)); };

    THouseCalc balance(db_);
    if (balance.Open(begin.addDays(-1)) < 0)
        return false;
    for (int v = 0; v < n; ++v)
        rows[size_t(v)].Set(BeginFundFld, balance.Sum(houseOf(v)));

    TQuerySet period(db_);
    const TField* bizFld = period.AddField(TFieldKind::Integer, QStringLiteral("BizId"));
    period.AddField(TFieldKind::Integer, QStringLiteral("HouseId"));
    const TField* signFld = period.AddField(TFieldKind::Integer, QStringLiteral("SignId"));
    const TField* fundFld = period.AddField(TFieldKind::Float, QStringLiteral("Fund"));
    if (period.OpenSql(PeriodSql(QString::fromUtf8(HousePeriodSql), *db_, 0, begin, end)) < 0)
        return false;
    struct TColumns {
        int bizId;
        int signId;
        TField* field;
    };
    const TColumns columns[] = {{0, 1, InFund0Fld},   {0, -1, InFund1Fld},  {1, 1, OutFund0Fld},
                                {1, -1, OutFund1Fld}, {2, 1, MoveFund0Fld}, {3, -1, MoveFund1Fld},
                                {4, 1, ReguFund0Fld}, {5, -1, ReguFund1Fld}};
    const TField* const nines[][3] = {{InFund9Fld, InFund0Fld, InFund1Fld},
                                      {OutFund9Fld, OutFund0Fld, OutFund1Fld},
                                      {MoveFund9Fld, MoveFund0Fld, MoveFund1Fld},
                                      {ReguFund9Fld, ReguFund0Fld, ReguFund1Fld}};
    for (int v = 0; v < n; ++v) {
        TRowValues& row = rows[size_t(v)];
        // The warehouse's period rows by its key; a kind and direction without a row leaves
        // its column empty.
        period.SetFilter(KeyFilter("HouseId", houseOf(v)));
        period.SetFiltered(true);
        for (int p = 0; p < period.RecordCount(); ++p)
            for (const TColumns& c : columns)
                if (c.bizId == bizFld->IntegerAt(p) && c.signId == signFld->IntegerAt(p))
                    row.Set(c.field, row.Number(c.field) + fundFld->FloatAt(p));
        // The difference columns are always filled; a missing amount counts as 0.
        for (const auto& nine : nines)
            row.Set(nine[0], row.Number(nine[1]) - row.Number(nine[2]));
        // The closing amount: the opening one plus the period's movements, which are the rows
        // a second balance statement up to the end date would add (the lines are read once).
        row.Set(EndFundFld, RoundFund(balance.Raw(houseOf(v)) + row.Number(InFund9Fld) -
                                      row.Number(OutFund9Fld) + row.Number(MoveFund9Fld) +
                                      row.Number(ReguFund9Fld)));
    }

    FillTable(*this, rows);
    return result.Finished();
}
