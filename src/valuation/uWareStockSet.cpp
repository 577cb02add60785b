/*
 * Reduces a document's lines to those whose ware has negative stock in a warehouse. FindNegatives
 * reads the running balance for all the set's wares in one OpenHouseWares call and sums each
 * distinct ware once through SumHouseWare. It then walks the rows, deleting each whose stock is 0
 * or more and writing the stock into the rest.
 */
#include "valuation/uWareStockSet.h"

#include <QHash>

#include "data/Abort.h"
#include "data/Captions.h"
#include "valuation/WareCalc.h"

TuWareStockSet::TuWareStockSet(TDatabase* database, QObject* parent)
    : TQzClientDataSet(parent), calc_(new TWareCalc(database, this)) {
    const TCaptions& c = AppCaptions();
    WareIdFld = AddField(TFieldKind::Integer, QStringLiteral("WareId"), false);
    WareCodeFld =
        AddFieldDef(TFieldKind::Text, QStringLiteral("WareCode"), 30, true, QStringLiteral("货号"));
    WareNameFld = AddFieldDef(TFieldKind::Text, QStringLiteral("WareName"), 30, true, c.WareName);
    WarePartNoFld =
        AddFieldDef(TFieldKind::Text, QStringLiteral("WarePartNo"), 200, true, c.WarePartNo);
    WareBrandFld =
        AddFieldDef(TFieldKind::Text, QStringLiteral("WareBrand"), 30, true, c.WareBrand);
    WarePackageFld =
        AddFieldDef(TFieldKind::Text, QStringLiteral("WarePackage"), 20, true, c.WarePackage);
    WareUnitFld =
        AddFieldDef(TFieldKind::Text, QStringLiteral("WareUnit"), 20, true, QStringLiteral("单位"));
    WareLocationFld =
        AddFieldDef(TFieldKind::Text, QStringLiteral("WareLocation"), 50, true, c.WareLocation);
    WareInPriceFld = AddField(TFieldKind::Float, QStringLiteral("WareInPrice"), true,
                              QStringLiteral("入库参考价"));
    WareOutPriceFld = AddField(TFieldKind::Float, QStringLiteral("WareOutPrice"), true,
                               QStringLiteral("出库参考价"));
    WareCostIdFld = AddField(TFieldKind::Integer, QStringLiteral("WareCostId"), false);
    StockQtyFld =
        AddField(TFieldKind::Float, QStringLiteral("StockQty"), true, QStringLiteral("库存"));
    CreateTable();
}

bool TuWareStockSet::FindNegatives(int houseId) {
    if (IsEmpty())
        return true;
    // The stock over all dates of each of the document's wares in its warehouse: one row of
    // the running balance each, whatever the length of the ware's history.
    QList<int> wares;
    for (int v = 0; v < RecordCount(); ++v)
        wares << int(WareIdFld->IntegerAt(v));
    // A failed read has shown its message; never report "no negative stock" on it.
    if (calc_->OpenHouseWares(houseId, wares) < 0)
        throw EAbort();
    // A ware on several lines is summed only once; every row of that ware then gets the same
    // figure and is kept or deleted with the others.
    QHash<int, double> stock;
    for (int ware : wares)
        if (!stock.contains(ware))
            stock.insert(ware, calc_->SumHouseWare(houseId, ware).Qty);
    DisableControls();
    int v = 0;
    // v moves only past a kept row: after Delete the next row moves up to position v, so the loop
    // ends when v reaches the shrinking RecordCount.
    while (v < RecordCount()) {
        MoveTo(v);
        const double qty = stock.value(int(WareIdFld->AsInteger()));
        if (qty >= 0) {
            Delete();
        } else {
            StockQtyFld->SetValue(qty);
            Post();
            ++v;
        }
    }
    // The current row returns to the first kept one before controls are enabled again.
    First();
    EnableControls();
    return IsEmpty();
}
