/*
 * Builds the stock lists: one row per selected ware with its stock as of the end date, for one
 * warehouse, for all warehouses merged, or with one column pair per warehouse.
 * TWareStockBase::Calculate reads the wares with ReadWares and hands the rows and ids to the
 * descendant's FillStock. It then drops rows by the zero and warning conditions before calling
 * FillTable. Descendants declare their warehouse columns, then call DeclareTotals, then
 * CreateTable, so the totals follow the warehouse columns.
 */
#include "reports/WareStockSet.h"

#include <algorithm>

#include "data/NumberFormats.h"
#include "masterdata/FundField.h"
#include "valuation/WareCalc.h"

bool OutsideStockLimits(double qty, const QVariant& minQty, const QVariant& maxQty) {
    return qty < minQty.toDouble() || (!maxQty.isNull() && qty > maxQty.toDouble());
}

TWareStockBase::TWareStockBase(TDatabase* database, QObject* parent)
    : TWareReportSet(parent),
      db_(database ? database : &AppDatabase()),
      where_(new TWareStockWhere(this)) {}

void TWareStockBase::DeclareTotals(const QString& stockCaption, const QString& fundCaption) {
    StockFld = AddField(TFieldKind::Float, QStringLiteral("Stock"), true, stockCaption);
    FundFld =
        TFundField::Apply(AddField(TFieldKind::Float, QStringLiteral("Fund"), true, fundCaption));
    PriceFld = AddField(TFieldKind::Float, QStringLiteral("Price"), true, QStringLiteral("单价"));
}

void TWareStockBase::SetTotals(TRowValues& row, double qty, double fund) const {
    row.Set(StockFld, NullIfZero(qty));
    row.Set(FundFld, NullIfZero(fund));
    // The quotient keeps its own sign (a negative stock of positive amount gives a negative
    // price).
    row.Set(PriceFld, qty != 0 ? QVariant(RoundPrice(fund / qty)) : QVariant());
}

bool TWareStockBase::Calculate(const RWareStockWhere& conditions) {
    TTiming timing(*this);
    where_->Assign(conditions);
    TEmptyUnlessFinished result(*this);
    std::vector<TRowValues> rows;
    std::vector<int> wareIds;
    if (!ReadWares(*db_, conditions.ClassId, conditions.WareLookId, conditions.WareCode,
                   conditions.WareName, conditions.WarePartNo, rows, wareIds))
        return false;
    const int n = int(rows.size());
    // Reading the wares counts as the first half of the progress: with 40 wares the bar reaches 40
    // of 80 here, and FillStock goes on from 40.
    for (int v = 0; v < n; ++v)
        ReportProgress(2 * n, v + 1);
    if (!FillStock(conditions, rows, wareIds, n, 2 * n))
        return false;
    std::vector<TRowValues> kept;
    kept.reserve(rows.size());
    for (TRowValues& row : rows) {
        // The stock was stored through NullIfZero; Number reads that null back as 0.
        const double qty = row.Number(StockFld);
        if (qty == 0 && conditions.HideZero)
            continue;
        // With Warning set, only the wares outside their limits are kept.
        if (conditions.Warning &&
            !OutsideStockLimits(qty, row.Get(WareMinQtyFld), row.Get(WareMaxQtyFld)))
            continue;
        kept.push_back(std::move(row));
    }
    FillTable(*this, kept);
    return result.Finished();
}

TWareStockSetH::TWareStockSetH(TDatabase* database, QObject* parent)
    : TWareStockBase(database, parent) {
    // This set has no warehouse columns, so the totals are the only figures after the ware
    // columns.
    DeclareTotals(QStringLiteral("数量"), QStringLiteral("金额"));
    CreateTable();
}

bool TWareStockSetH::FillStock(const RWareStockWhere& conditions, std::vector<TRowValues>& rows,
                               const std::vector<int>& wareIds, int progressFrom,
                               int progressTotal) {
    TWareCalc balance(db_);
    // A HouseId below 1 opens all warehouses merged; otherwise only that warehouse is opened, in
    // both cases up to EndDate.
    const int opened = conditions.HouseId < 1
                           ? balance.OpenAll(conditions.EndDate)
                           : balance.OpenHouse(conditions.HouseId, conditions.EndDate);
    if (opened < 0)
        return false;
    for (size_t r = 0; r < rows.size(); ++r) {
        const TStockSum s = balance.SumWare(wareIds[r]);
        SetTotals(rows[r], s.Qty, s.Fund);
        ReportProgress(progressTotal, progressFrom + int(r) + 1);
    }
    return true;
}

TWareStockSetAll::TWareStockSetAll(TDatabase* database, QObject* parent)
    : TWareStockBase(database, parent) {
    TQuerySet list(db_);
    // The warehouse columns are fixed when the set is made, in id order; a failed statement leaves
    // the set with only the totals.
    const int n = list.OpenSql(QStringLiteral("select * from warehouse order by Id"));
    const TField* idFld = n >= 0 ? list.FieldByName(QStringLiteral("Id")) : nullptr;
    const TField* nameFld = n >= 0 ? list.FieldByName(QStringLiteral("Name")) : nullptr;
    for (int v = 0; v < n; ++v) {
        const int id = int(idFld->IntegerAt(v));
        const QString name = nameFld->StringAt(v);
        // Columns are named by the warehouse id, such as Stock3 and Fund3, and captioned by the
        // warehouse's name over 数量 and 金额.
        houses_.append(
            {id,
             AddField(TFieldKind::Float, QStringLiteral("Stock%1").arg(id), true,
                      QStringLiteral("%1|数量").arg(name)),
             TFundField::Apply(AddField(TFieldKind::Float, QStringLiteral("Fund%1").arg(id), true,
                                        QStringLiteral("%1|金额").arg(name)))});
    }
    DeclareTotals(QStringLiteral("全部|数量"), QStringLiteral("全部|金额"));
    CreateTable();
}

bool TWareStockSetAll::FillStock(const RWareStockWhere& conditions, std::vector<TRowValues>& rows,
                                 const std::vector<int>& wareIds, int progressFrom,
                                 int progressTotal) {
    // The totals count the warehouses of the moment, also one added after the set was made
    // (it has no columns of its own until a new set is made).
    TQuerySet list(db_);
    const int n = list.OpenSql(QStringLiteral("select Id from warehouse order by Id"));
    if (n < 0)
        return false;
    struct THouse {
        int Id;
        const THouseColumns* Columns;
    };
    std::vector<THouse> houses;
    for (int v = 0; v < n; ++v) {
        const int id = int(list.Field(0)->IntegerAt(v));
        const auto c = std::find_if(houses_.cbegin(), houses_.cend(),
                                    [id](const THouseColumns& h) { return h.HouseId == id; });
        // A warehouse without columns gets a null pointer: it is summed into the totals but shown
        // nowhere. A warehouse that has columns but is no longer listed leaves those columns
        // empty.
        houses.push_back({id, c == houses_.cend() ? nullptr : &*c});
    }
    TWareCalc stock(db_);
    // One statement covers all warehouses up to EndDate, instead of one statement per warehouse.
    if (stock.OpenEveryHouse(conditions.EndDate) < 0)
        return false;
    for (size_t r = 0; r < rows.size(); ++r) {
        double qty = 0;
        double fund = 0;
        for (const THouse& h : houses) {
            const TStockSum s = stock.SumHouseWare(h.Id, wareIds[r]);
            if (h.Columns) {
                rows[r].Set(h.Columns->StockFld, NullIfZero(s.Qty));
                rows[r].Set(h.Columns->FundFld, NullIfZero(s.Fund));
            }
            qty += s.Qty;
            fund += s.Fund;
        }
        // The warehouses' figures are rounded already; rounding their sums drops the binary
        // noise of the addition.
        SetTotals(rows[r], RoundQty(qty), RoundFund(fund));
        ReportProgress(progressTotal, progressFrom + int(r) + 1);
    }
    return true;
}
