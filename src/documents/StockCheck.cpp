/*
 * Runs the negative-stock check on a written document. CheckLines copies the ware columns of each
 * document line into a fresh TuWareStockSet and asks it for negatives in one warehouse. It then
 * combines the result with NegativeStockControl into a verdict: pass, ask or refuse. The shortage
 * handler is one function-local static, replaced by SetStockShortageHandler and read at each
 * check. The four StockCheck overloads differ only in which warehouse Id they pass.
 */
#include "documents/StockCheck.h"

#include <QVariantList>
#include <memory>

#include "data/AppSettings.h"
#include "valuation/uWareStockSet.h"

namespace {

// A function-local static exists from its first use, whatever the order in which other statics are
// initialised.
TStockShortageHandler& ShortageHandler() {
    static TStockShortageHandler handler;
    return handler;
}

// The shortage as the person sees it: each listed ware with its stock, in line order.
QVariant ShortageOf(TuWareStockSet& set) {
    QVariantList rows;
    for (int v = 0; v < set.RecordCount(); ++v)
        rows << QVariant(QVariantList{set.WareIdFld->IntegerAt(v), set.StockQtyFld->FloatAt(v)});
    return rows;
}

template <class Lines>
TAfterWriteVerdict CheckLines(QObject* owner, const QVariant& houseId, const Lines& lines,
                              TDatabase& db) {
    const int control = AppSettings().NegativeStockControl;
    if (control == 0)
        return true;
    // Outlives the transaction: the handler shows it after the rollback.
    auto shortage = std::make_shared<TuWareStockSet>(&db);
    TuWareStockSet& set = *shortage;
    set.DisableControls();
    for (const RPutindl& l : lines) {
        set.Append();
        set.WareIdFld->SetValue(l.WareId);
        set.WareCodeFld->SetValue(l.WareCode);
        set.WareNameFld->SetValue(l.WareName);
        set.WarePartNoFld->SetValue(l.WarePartNo);
        set.WareBrandFld->SetValue(l.WareBrand);
        set.WarePackageFld->SetValue(l.WarePackage);
        set.WareUnitFld->SetValue(l.WareUnit);
        set.WareLocationFld->SetValue(l.WareLocation);
        set.WareInPriceFld->SetValue(l.WareInPrice);
        set.WareOutPriceFld->SetValue(l.WareOutPrice);
        set.WareCostIdFld->SetValue(l.WareCostId);
        set.Post();
    }
    set.EnableControls();
    // A true result from FindNegatives lets the save pass.
    if (set.FindNegatives(houseId.toInt()))
        return true;
    // A copy, so each callback keeps the handler seen now even if it is replaced later.
    const TStockShortageHandler handler = ShortageHandler();
    if (!handler)
        return control == 1;
    if (control == 1)
        return TAfterWriteVerdict::Ask(ShortageOf(set), [owner, shortage, handler] {
            return handler(owner, *shortage, true);
        });
    return TAfterWriteVerdict::Refuse(
        [owner, shortage, handler] { handler(owner, *shortage, false); });
}

}  // namespace

void SetStockShortageHandler(TStockShortageHandler handler) {
    ShortageHandler() = std::move(handler);
}

TAfterWriteVerdict StockCheck(QObject* owner, const RPutin& bill, TDatabase& db) {
    return CheckLines(owner, bill.HouseId, bill.Lines, db);
}

TAfterWriteVerdict StockCheck(QObject* owner, const RTakeout& bill, TDatabase& db) {
    return CheckLines(owner, bill.HouseId, bill.Lines, db);
}

TAfterWriteVerdict StockCheck(QObject* owner, const RMove& bill, TDatabase& db) {
    // A transfer is checked in its issuing warehouse, OutId.
    return CheckLines(owner, bill.OutId, bill.Lines, db);
}

TAfterWriteVerdict StockCheck(QObject* owner, const RRegulate& bill, TDatabase& db) {
    return CheckLines(owner, bill.HouseId, bill.Lines, db);
}
