/*
 * Lists one ware's stock quantity, amount and average price for every warehouse: a ware calculator
 * opened once for the ware is summed per warehouse, and the rows are collected and written to the
 * table in one step. Which columns are visible depends on the operator's rights when the set is
 * created.
 */
#include "reports/HouseStockSet.h"

#include "data/NumberFormats.h"
#include "data/Operator.h"
#include "data/QuerySet.h"
#include "masterdata/FundField.h"
#include "reports/ReportColumns.h"
#include "valuation/WareCalc.h"

namespace {

const int RightStockQty = 31;    // "允许查看库存数量"
const int RightStockPrice = 25;  // "允许查看库存价格"

}  // namespace

THouseStockSet::THouseStockSet(TDatabase* database, QObject* parent)
    : TQzClientDataSet(parent), db_(database ? database : &AppDatabase()) {
    const TOperator& op = AppOperator();
    // Columns the operator may not see are still declared and filled; only their visibility
    // follows the rights.
    const bool prices = op.HasRight(RightStockPrice);
    HouseIdFld = AddField(TFieldKind::Integer, QStringLiteral("HouseId"), false);
    HouseNameFld = AddFieldDef(TFieldKind::Text, QStringLiteral("HouseName"), 50, true,
                               QStringLiteral("仓库名称"));
    StockQtyFld = AddField(TFieldKind::Float, QStringLiteral("StockQty"),
                           op.HasRight(RightStockQty), QStringLiteral("数量"));
    AvgPriceFld =
        AddField(TFieldKind::Float, QStringLiteral("AvgPrice"), prices, QStringLiteral("平均价"));
    CostFundFld = TFundField::Apply(
        AddField(TFieldKind::Float, QStringLiteral("CostFund"), prices, QStringLiteral("金额")));
    CreateTable();
}

bool THouseStockSet::Calculate(int wareId) {
    TEmptyUnlessFinished result(*this);
    TWareCalc balance(db_);
    if (balance.OpenWare(wareId) < 0)
        return false;
    TQuerySet houses(db_);
    const int n = houses.OpenSql(QStringLiteral("select * from warehouse order by Id"));
    if (n < 0)
        return false;
    const TField* idFld = houses.FieldByName(QStringLiteral("Id"));
    const TField* nameFld = houses.FieldByName(QStringLiteral("Name"));
    std::vector<TRowValues> rows;
    // Every warehouse gets a row, including one the ware never entered.
    for (int v = 0; v < n; ++v) {
        const int house = int(idFld->IntegerAt(v));
        const TStockSum s = balance.SumHouse(house);
        rows.emplace_back(*this);
        TRowValues& row = rows.back();
        row.Set(HouseIdFld, house);
        row.Set(HouseNameFld, nameFld->ValueAt(v));
        row.Set(StockQtyFld, s.Qty);
        row.Set(CostFundFld, s.Fund);
        // With zero quantity the average price is left empty rather than divided. Example: amount
        // 10.00 over quantity 4 gives 2.5 after RoundPrice.
        if (s.Qty != 0)
            row.Set(AvgPriceFld, RoundPrice(s.Fund / s.Qty));
    }
    FillTable(*this, rows);
    return result.Finished();
}
