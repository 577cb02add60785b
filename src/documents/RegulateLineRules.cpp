/*
 * Keeps a count line's figures consistent. AddWare appends a line with the ware's data and book
 * figures. ApplyRules reads the current row into an RRegulatedl, has the static overload compute
 * the difference, default price and amount, then writes them back, and PostLine posts after that.
 * stockPrice_ supplies option 2's price, by default one StockOf per call unless replaced. The
 * static refusal checks take ware ids or a bill record, so they need no line set, and
 * DocumentChecks joins their messages.
 */
#include "documents/RegulateLineRules.h"

#include <QSet>

#include "data/KeyValue.h"
#include "data/NumberFormats.h"
#include "data/Operator.h"
#include "masterdata/HouseRightSet.h"

namespace {

// A number of a line or a ware; empty counts as 0.
double Number(const QVariant& v) {
    // A null line or ware value reads as 0, so an empty counted quantity subtracts the whole book
    // quantity.
    return v.isNull() ? 0.0 : v.toDouble();
}

// The stock of one ware in one warehouse up to the date (no bound when the date is invalid).
TStockSum StockOf(TDatabase& db, int houseId, int wareId, const QDate& upTo) {
    // A fresh TWareCalc opened for just this ware; each call is its own statement.
    TWareCalc calc(&db);
    calc.OpenHouseWare(houseId, wareId, upTo);
    return calc.SumHouse(houseId);
}

// The warehouse-right kind of a count: any kind but stock-in (0) and stock-out (1) passes.
constexpr int CountHouseRightKind = 3;

}  // namespace

TRegulateLineRules::TRegulateLineRules(TRegulatedlSet& lines, TDatabase& db)
    : lines_(lines), db_(db) {
    // Captures this, so the default look-up uses this object's database; an invalid date gives the
    // price over all dates.
    stockPrice_ = [this](int houseId, int wareId) {
        return StockOf(db_, houseId, wareId, QDate()).Price;
    };
}

int TRegulateLineRules::ReadPriceOption() {
    // A missing setting gives ManualPrice (0).
    return AppKeyValue().GetInt(19, ManualPrice);
}

void TRegulateLineRules::AddWare(const RWare& ware, int houseId, const QDate& bizDate) {
    AddWare(ware, StockOf(db_, houseId, ware.Id, bizDate));
}

void TRegulateLineRules::AddWare(const RWare& ware, const TStockSum& book) {
    lines_.Append();
    // Ids of 0 mark a line not yet tied to a stored document; the counted quantity is left unset
    // for the operator or caller.
    lines_.dlIdFld->SetValue(0);
    lines_.MastIdFld->SetValue(0);
    lines_.WareIdFld->SetValue(ware.Id);
    lines_.WareCodeFld->SetValue(ware.Code);
    lines_.WareNameFld->SetValue(ware.Name);
    lines_.WarePartNoFld->SetValue(ware.PartNo);
    lines_.WareBrandFld->SetValue(ware.Brand);
    lines_.WarePackageFld->SetValue(ware.Package);
    lines_.WareUnitFld->SetValue(ware.Unit);
    lines_.WareLocationFld->SetValue(ware.Location);
    lines_.WareInPriceFld->SetValue(ware.InPrice);
    lines_.WareOutPriceFld->SetValue(ware.OutPrice);
    lines_.WareCostIdFld->SetValue(ware.CostId);
    lines_.dlNoteFld->SetValue(QString());
    lines_.BookQtyFld->SetValue(book.Qty);
    lines_.PriceFld->SetValue(book.Price);
}

void TRegulateLineRules::ApplyRules(int houseId) {
    RRegulatedl l = CurrentLine();
    // l is captured by reference, so the ware id is read when the lambda is called, and that
    // happens only under option 2 with an empty price.
    ApplyRules(l, PriceOption, [&] { return stockPrice_(houseId, int(l.WareId)); });
    WriteFigures(l);
}

void TRegulateLineRules::PostLine(int houseId) {
    ApplyRules(houseId);
    lines_.Post();
}

void TRegulateLineRules::ApplyRules(RRegulatedl& l, int priceOption,
                                    const std::function<double()>& stockPrice) {
    // The counted quantity is rounded like every typed quantity, so that book + difference is
    // exactly what was counted.
    if (!l.ReguQty.isNull())
        l.ReguQty = RoundQty(l.ReguQty.toDouble()) + 0.0;
    // Example: book 10, counted 7.5 gives a difference of -2.5; an empty count gives -10. Adding
    // 0.0 after rounding turns -0.0 into 0.
    double qty = Number(l.ReguQty) - Number(l.BookQty);
    if (qty != 0)
        qty = RoundQty(qty) + 0.0;
    l.Qty = qty;

    // Defaults only fill an empty price. Options 0 and 4 and any unknown value leave it empty, and
    // an empty price makes the amount 0.
    if (l.Price.isNull()) {
        switch (priceOption) {
            case WareOutPrice:
                l.Price = Number(l.WareOutPrice);
                break;
            case StockPrice:
                if (stockPrice) {
                    const double price = stockPrice();
                    // A stock price of 0 leaves the price empty rather than setting it to 0.
                    if (price != 0)
                        l.Price = price;
                }
                break;
            case WareInPrice:
                l.Price = Number(l.WareInPrice);
                break;
            default:
                break;
        }
    }
    if (!l.Price.isNull())
        l.Price = RoundPrice(l.Price.toDouble()) + 0.0;
    // The amount uses the rounded price, so price × difference matches what is shown.
    double fund = RoundFund(Number(l.Price) * qty) + 0.0;
    // Example: price -3, difference 2 gives an amount of -6; after the flip the price is 3 and the
    // amount 6, keeping the price non-negative and the amount equal to price × difference.
    if (!l.Price.isNull() && l.Price.toDouble() < 0) {
        l.Price = -l.Price.toDouble();
        fund = -fund + 0.0;
    }
    l.Fund = fund;
}

QStringList TRegulateLineRules::HouseRightRefusals(int houseId, const QString& houseName,
                                                   bool audit, TDatabase& db) {
    // The audit flag only picks the message; the same right kind is checked either way.
    if (THouseRightSet::HasHouseRight(AppOperator().LoginId, houseId, CountHouseRightKind, db))
        return {};
    return {(audit ? QStringLiteral("\r\n您没有%1的盘点审核权限")
                   : QStringLiteral("\r\n您没有%1的盘点操作权限"))
                .arg(houseName)};
}

QStringList TRegulateLineRules::LineRefusals() const {
    QList<qint64> wareIds;
    for (int row = 0; row < lines_.RecordCount(); ++row)
        wareIds << lines_.WareIdFld->IntegerAt(row);
    return LineRefusals(wareIds);
}

// Line numbers start at 1. Three lines of one ware produce six duplicate messages, one per ordered
// pair.
QStringList TRegulateLineRules::LineRefusals(const QList<qint64>& wareIds) {
    QStringList refusals;
    if (wareIds.isEmpty())
        refusals << QStringLiteral("\r\n明细不能为空,至少需要添加一条记录");
    // Every ordered pair: a ware on lines 1 and 2 is named as "1 与 2" and as "2 与 1".
    const int n = int(wareIds.size());
    for (int i = 0; i < n; ++i)
        for (int j = 0; j < n; ++j)
            if (i != j && wareIds[i] == wareIds[j])
                refusals
                    << QStringLiteral("\r\n明细第 %1 行与第 %2 行的记录重复").arg(i + 1).arg(j + 1);
    return refusals;
}

QString TRegulateLineRules::DocumentChecks(const RRegulate& bill, TDatabase& db) {
    QList<qint64> wareIds;
    for (const RRegulatedl& l : bill.Lines)
        wareIds << l.WareId;
    // Checked as an operation, not an audit. The house-right message comes first; joining with no
    // separator works because each message starts with "\r\n".
    return (HouseRightRefusals(int(bill.HouseId.toLongLong()), bill.HouseName, false, db) +
            LineRefusals(wareIds))
        .join(QString());
}

QVariant TRegulateLineRules::ReadVar(const TField* field) {
    // A null field gives a null QVariant, so an empty price stays distinct from 0 for the
    // defaulting rule.
    return field->IsNull() ? QVariant() : field->Value();
}

// Reads only the fields the rules use; WriteFigures writes back just the figures, so the ware
// columns are never touched.
RRegulatedl TRegulateLineRules::CurrentLine() const {
    RRegulatedl l;
    l.WareId = lines_.WareIdFld->AsInteger();
    l.WareInPrice = ReadVar(lines_.WareInPriceFld);
    l.WareOutPrice = ReadVar(lines_.WareOutPriceFld);
    l.BookQty = ReadVar(lines_.BookQtyFld);
    l.ReguQty = ReadVar(lines_.ReguQtyFld);
    l.Qty = ReadVar(lines_.QtyFld);
    l.Price = ReadVar(lines_.PriceFld);
    l.Fund = ReadVar(lines_.FundFld);
    return l;
}

void TRegulateLineRules::WriteFigures(const RRegulatedl& l) {
    // BookQty is written back unchanged; only the counted quantity, difference, price and amount
    // can differ from what was read.
    lines_.BookQtyFld->SetValue(l.BookQty);
    lines_.ReguQtyFld->SetValue(l.ReguQty);
    lines_.QtyFld->SetValue(l.Qty);
    lines_.PriceFld->SetValue(l.Price);
    lines_.FundFld->SetValue(l.Fund);
}
