/*
 * Computes the ware summary in four passes over the selected wares. It reads the wares, then loads
 * every ware's period figures with one statement, then reads the opening balance on the day before
 * the period begins. The last pass derives the closing balance and the balance check. The
 * constructor creates the transfer columns only for one warehouse. Calculate fills a vector of
 * rows and copies it into the table only at the end.
 */
#include "reports/WareTotalSet.h"

#include "data/NumberFormats.h"
#include "data/WhereText.h"
#include "masterdata/FundField.h"
#include "reports/PeriodSql.h"
#include "valuation/WareCalc.h"

namespace {

// Period figures per ware (IoId): 1 stock-in, 2 stock-out (both net of reversing documents),
// 3 count, 4 transfer in, 5 transfer out; quantity third, amount fourth.
const char* const PeriodHouseSql =
    "select WareId, 1 as IoId, sum(SignId*Qty) as Qty, sum(SignId*d.Fund) as Fund, count(*) "
    "from putin m, putindl d where m.Id=d.MastId and HouseId=%h and BizDate>=%dt1 and "
    "BizDate<=%dt2 group by WareId union all select WareId, 2, sum(SignId*Qty), "
    "sum(SignId*d.Fund), count(*) from takeout m, takeoutdl d where m.Id=d.MastId and "
    "HouseId=%h and BizDate>=%dt1 and BizDate<=%dt2 group by WareId union all select WareId, "
    "4, sum(Qty), sum(d.Fund), count(*) from move m, movedl d where m.Id=d.MastId and InId=%h "
    "and BizDate>=%dt1 and BizDate<=%dt2 group by WareId union all select WareId, 5, sum(Qty), "
    "sum(d.Fund), count(*) from move m, movedl d where m.Id=d.MastId and OutId=%h and "
    "BizDate>=%dt1 and BizDate<=%dt2 group by WareId union all select WareId, 3, sum(Qty), "
    "sum(d.Fund), count(*) from regulate m, regulatedl d where m.Id=d.MastId and HouseId=%h "
    "and BizDate>=%dt1 and BizDate<=%dt2 group by WareId";

// All warehouses together: transfers cancel out.
const char* const PeriodAllSql =
    "select WareId, 1 as IoId, sum(SignId*Qty) as Qty, sum(SignId*d.Fund) as Fund, count(*) "
    "from putin m, putindl d where m.Id=d.MastId and BizDate>=%dt1 and BizDate<=%dt2 group by "
    "WareId union all select WareId, 2, sum(SignId*Qty), sum(SignId*d.Fund), count(*) from "
    "takeout m, takeoutdl d where m.Id=d.MastId and BizDate>=%dt1 and BizDate<=%dt2 group by "
    "WareId union all select WareId, 3, sum(Qty), sum(d.Fund), count(*) from regulate m, "
    "regulatedl d where m.Id=d.MastId and BizDate>=%dt1 and BizDate<=%dt2 group by WareId";

}  // namespace

TWareTotalBase::TWareTotalBase(bool byHouse, TDatabase* database, QObject* parent)
    : TWareReportSet(parent),
      byHouse_(byHouse),
      db_(database ? database : &AppDatabase()),
      where_(new TPeriodWhere(this)) {
    auto qty = [this](const char* name, const char* caption) {
        return AddField(TFieldKind::Float, QLatin1String(name), true, QString::fromUtf8(caption));
    };
    auto fund = [&qty](const char* name, const char* caption) {
        return TFundField::Apply(qty(name, caption));
    };
    StockAFld = qty("StockA", "期初结存|数量");
    FundAFld = fund("FundA", "期初结存|金额");
    InQtyFld = qty("InQty", "本期入库|数量");
    InFundFld = fund("InFund", "本期入库|金额");
    OutQtyFld = qty("OutQty", "本期出库|数量");
    OutFundFld = fund("OutFund", "本期出库|金额");
    ReguQtyFld = qty("ReguQty", "本期盘点|数量");
    ReguFundFld = fund("ReguFund", "本期盘点|金额");
    // Only the one-warehouse set gets the transfer columns; otherwise these pointers stay null, so
    // every use below is guarded by byHouse_.
    if (byHouse_) {
        MoveQtyFld = qty("MoveQty", "本期调拨|数量");
        MoveFundFld = fund("MoveFund", "本期调拨|金额");
        MoveInQtyFld = qty("MoveInQty", "本期拨入|数量");
        MoveInFundFld = fund("MoveInFund", "本期拨入|金额");
        MoveOutQtyFld = qty("MoveOutQty", "本期拨出|数量");
        MoveOutFundFld = fund("MoveOutFund", "本期拨出|金额");
    }
    StockZFld = qty("StockZ", "期末结存|数量");
    FundZFld = fund("FundZ", "期末结存|金额");
    PingHeingFld = fund("PingHeing", "平衡");
    CreateTable();
}

bool TWareTotalBase::Calculate(const RPeriodWhere& conditions) {
    TTiming timing(*this);
    // Stored before any check, so Where() shows the conditions even when the calculation stops
    // early.
    where_->Assign(conditions);
    TEmptyUnlessFinished result(*this);
    const QDate begin = conditions.BeginDate;
    const QDate end = conditions.EndDate;
    // A period that begins after it ends returns false here, before any statement runs.
    if (!PeriodInOrder(begin, end))
        return false;
    const int house = conditions.HouseId;

    std::vector<TRowValues> rows;
    std::vector<int> wareIds;
    if (!ReadWares(*db_, conditions.WclassId, conditions.WareLookId, conditions.WareCode,
                   conditions.WareName, conditions.WarePartNo, rows, wareIds))
        return false;
    const int n = int(rows.size());
    // Four passes of n steps each: wares read, period figures, opening balance, closing balance.
    // With 10 wares progress runs to 40, and the first pass reports 1 to 10 at once because the
    // wares are already read.
    const int total = 4 * n;
    for (int v = 0; v < n; ++v)
        ReportProgress(total, v + 1);

    TQuerySet period(db_);
    period.AddField(TFieldKind::Integer, QStringLiteral("WareId"));
    const TField* ioFld = period.AddField(TFieldKind::Integer, QStringLiteral("IoId"));
    const TField* qtyFld = period.AddField(TFieldKind::Float, QStringLiteral("Qty"));
    const TField* fundFld = period.AddField(TFieldKind::Float, QStringLiteral("Fund"));
    // PeriodSql fills the warehouse and date placeholders; a negative row count means the
    // statement failed.
    const int periodRows = period.OpenSql(PeriodSql(
        QString::fromUtf8(byHouse_ ? PeriodHouseSql : PeriodAllSql), *db_, house, begin, end));
    if (periodRows < 0)
        return false;
    struct TIo {
        int ioId;
        TField* qty;
        TField* fund;
        double direction;  // of the closing balance
    };
    // direction is how a kind moves the closing balance: stock-in, count and transfer in add,
    // while stock-out and transfer out subtract.
    std::vector<TIo> ios = {{1, InQtyFld, InFundFld, 1},
                            {2, OutQtyFld, OutFundFld, -1},
                            {3, ReguQtyFld, ReguFundFld, 1}};
    if (byHouse_) {
        ios.push_back({4, MoveInQtyFld, MoveInFundFld, 1});
        ios.push_back({5, MoveOutQtyFld, MoveOutFundFld, -1});
    }
    // The period rows of each ware by its key; a kind without a row leaves its columns empty.
    for (int v = 0; v < n; ++v) {
        TRowValues& row = rows[size_t(v)];
        // The filter narrows the one result set to this ware's rows, at most one per kind, because
        // each branch of the statement groups by WareId.
        period.SetFilter(KeyFilter("WareId", wareIds[size_t(v)]));
        period.SetFiltered(true);
        for (int p = 0; p < period.RecordCount(); ++p) {
            const qint64 ioId = ioFld->IntegerAt(p);
            for (const TIo& io : ios) {
                if (io.ioId != ioId)
                    continue;
                row.Set(io.qty, qtyFld->FloatAt(p));
                row.Set(io.fund, fundFld->FloatAt(p));
            }
        }
        if (byHouse_) {
            // Net transfer: 8 in and 3 out give 5; a zero net is left empty.
            row.Set(MoveQtyFld, NullIfZero(row.Number(MoveInQtyFld) - row.Number(MoveOutQtyFld)));
            row.Set(MoveFundFld,
                    NullIfZero(row.Number(MoveInFundFld) - row.Number(MoveOutFundFld)));
        }
        ReportProgress(total, n + v + 1);
    }

    // The opening balance, and the closing one as the opening plus the period's movements:
    // both come from the same rows as two balance statements would, and the lines are read
    // once instead of twice.
    TWareCalc balance(db_);
    // The opening balance is the stock at the end of the day before the period begins, so
    // movements on BeginDate count in the period.
    const QDate openingDate = begin.addDays(-1);
    if ((byHouse_ ? balance.OpenHouse(house, openingDate) : balance.OpenAll(openingDate)) < 0)
        return false;
    std::vector<TStockSum> closings(static_cast<size_t>(n));
    for (int v = 0; v < n; ++v) {
        // Kept unrounded so the closing balance adds the movements to the exact opening figure;
        // only the displayed opening is rounded.
        closings[size_t(v)] = balance.RawSumWare(wareIds[size_t(v)]);
        const TStockSum s = TWareCalc::Rounded(closings[size_t(v)]);
        rows[size_t(v)].Set(StockAFld, NullIfZero(s.Qty));
        rows[size_t(v)].Set(FundAFld, NullIfZero(s.Fund));
        ReportProgress(total, 2 * n + v + 1);
    }
    for (int v = 0; v < n; ++v) {
        TRowValues& row = rows[size_t(v)];
        TStockSum& closing = closings[size_t(v)];
        for (const TIo& io : ios) {
            // A kind with no period row for the ware leaves its quantity empty and is skipped.
            if (row.Get(io.qty).isNull())
                continue;
            // For example, an opening of 10, 5 in, 3 out and a count of 1 give a closing quantity
            // of 13.
            closing.Qty += io.direction * row.Number(io.qty);
            closing.Fund += io.direction * row.Number(io.fund);
        }
        const double fundZ = RoundFund(closing.Fund);
        row.Set(StockZFld, NullIfZero(RoundQty(closing.Qty)));
        row.Set(FundZFld, NullIfZero(fundZ));
        // The check compares the rounded closing amount with a total rebuilt from the shown
        // columns, which use the rounded opening amount. For one warehouse the net transfer column
        // stands in for transfers in and out.
        double computed = row.Number(FundAFld) + row.Number(InFundFld) - row.Number(OutFundFld) +
                          row.Number(ReguFundFld);
        if (byHouse_)
            computed += row.Number(MoveFundFld);
        row.Set(PingHeingFld, BalanceCheck(fundZ, computed));
        ReportProgress(total, 3 * n + v + 1);
    }

    // Reached only after every pass succeeded, so an early return never copies a partial set of
    // rows.
    FillTable(*this, rows);
    return result.Finished();
}
