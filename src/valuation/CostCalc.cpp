/*
 * Computes a ware's remaining stock in one warehouse from the ledger read by Prepare, which must
 * run first, and keeps the result as rows of this dataset. Calc scopes the ledger and, by the
 * method number, keeps running totals (month total or average) and stores one row, or keeps FIFO
 * or LIFO cost layers and stores each layer left. Calc then sums the stored rows into StockQty,
 * StockFund and StockPrice.
 */
#include "valuation/CostCalc.h"

#include <cmath>
#include <deque>
#include <stdexcept>

#include "data/ColumnStore.h"
#include "data/NumberFormats.h"

namespace {

// Quantities are subtracted in binary; a remainder this close to zero is zero, so a layer
// used up exactly is not taken for a partly used one.
double Snap(double value) {
    // For example, 3 - 2.9999999999 leaves 1e-10, which becomes 0.
    return std::fabs(value) < 1e-9 ? 0.0 : value;
}

}  // namespace

bool IsCostMethod(int method) {
    // True only for numbers from cmMonthTotal to cmLifo inclusive; with any other method Calc
    // stores no rows.
    return method >= cmMonthTotal && method <= cmLifo;
}

TCostCalc::TCostCalc(TDatabase* database, QObject* parent)
    : TQzClientDataSet(parent), InoutSet(new TWareInoutSet(database, this)) {
    OrdIdFld = AddField(TFieldKind::Integer, QStringLiteral("OrdId"), true, QStringLiteral("序"));
    BizDateFld =
        AddField(TFieldKind::DateTime, QStringLiteral("BizDate"), true, QStringLiteral("日期"));
    BriefFld =
        AddFieldDef(TFieldKind::Text, QStringLiteral("Brief"), 20, true, QStringLiteral("摘要"));
    StockQtyFld =
        AddField(TFieldKind::Float, QStringLiteral("StockQty"), true, QStringLiteral("数量"));
    InPriceFld =
        AddField(TFieldKind::Float, QStringLiteral("InPrice"), true, QStringLiteral("单价"));
    CostFundFld =
        AddField(TFieldKind::Float, QStringLiteral("CostFund"), true, QStringLiteral("金额"));
    HouseIdFld =
        AddField(TFieldKind::Integer, QStringLiteral("HouseId"), false, QStringLiteral("仓库"));
    BillTypeFld = AddField(TFieldKind::Integer, QStringLiteral("BillType"), false);
    BillIdFld = AddField(TFieldKind::Integer, QStringLiteral("BillId"), false);
    BillCodeFld =
        AddFieldDef(TFieldKind::Text, QStringLiteral("BillCode"), 30, true, QStringLiteral("编号"));
    UserCodeFld =
        AddFieldDef(TFieldKind::Text, QStringLiteral("UserCode"), 30, true, QStringLiteral("单号"));
    CreateTable();
}

int TCostCalc::Prepare(const QDate& upToDate, const QList<int>& wareIds, TLedgerColumns columns,
                       int houseId) {
    return InoutSet->OpenAll(upToDate, wareIds, columns, houseId);
}

void TCostCalc::Calc(int houseId, int wareId, int method) {
    if (InoutSet->Capped())
        throw std::logic_error("cost calculation on a ledger with rows left out");
    // Reset first, so an inactive or empty ledger, an unknown method or a thrown error leaves zero
    // totals.
    WareId = wareId;
    StockQty = 0;
    StockFund = 0;
    StockPrice = 0;
    // Bound grids wait until the table is whole, also when the calculation fails.
    struct THeld {
        TDataSet& set;
        explicit THeld(TDataSet& s) : set(s) { set.DisableControls(); }
        ~THeld() { set.EnableControls(); }
    } held(*this);
    EmptyTable();
    double unmet = 0;
    if (InoutSet->Active()) {
        InoutSet->SetScope(houseId, wareId);
        const int rows = InoutSet->RecordCount();
        if (rows > 0) {
            if (method == cmMonthTotal || method == cmAverage)
                RunningTotal(rows, method == cmAverage);
            else if (method == cmFifo || method == cmLifo)
                unmet = Layers(rows, method == cmFifo);
        }
    }
    // Totals pass.
    double qty = 0;
    double fund = 0;
    const int n = RecordCount();
    for (int v = 0; v < n; ++v) {
        qty += StockQtyFld->FloatAt(v);
        fund += CostFundFld->FloatAt(v);
    }
    StockFund = RoundFund(fund);
    // Outflows that no layer covered lower the quantity but not the fund: in 5 at 2 then out 8
    // leaves no layer and unmet 3, so StockQty is -3, StockFund 0 and StockPrice 0.
    StockQty = RoundQty(qty - unmet);
    if (StockQty != 0)
        StockPrice = RoundPrice(std::fabs(StockFund / StockQty));
    First();
}

void TCostCalc::RunningTotal(int rows, bool average) {
    const TWareInoutSet& l = *InoutSet;
    double q = 0;
    double f = 0;
    // Month by month (year x 100 + month) gives the ledger order again, so one pass serves.
    for (int v = 0; v < rows; ++v) {
        const double rowQty = l.QtyFld->FloatAt(v);
        // The row's fund is added for a positive quantity and subtracted otherwise.
        const double s = rowQty > 0 ? 1.0 : -1.0;
        // Average skips zero-quantity rows entirely; month total adds their quantity (0) but not
        // their fund.
        if (average) {
            if (rowQty == 0)
                continue;
            // Example: in 10 with fund 100 gives q 10, f 100, price 10; out 4 with fund 40 then
            // gives q 6, f 60, price 10.
            f = RoundFund(s * RoundFund(l.FundFld->FloatAt(v)) + f);
            q = RoundQty(q + rowQty);
            const double p = q == 0 ? 0 : RoundPrice(f / q);
            if (OnCostCalc)
                OnCostCalc(q, p, f);
        } else {
            q = RoundQty(q + rowQty);
            if (rowQty != 0)
                f = RoundFund(s * l.FundFld->FloatAt(v) + f);
            if (q != 0 && OnCostCalc)
                OnCostCalc(q, RoundPrice(f / q), f);
        }
    }
    // One result row holds the final totals, with date, bill and the other descriptive columns
    // taken from the last ledger row.
    Store({{q, q == 0 ? 0 : RoundPrice(f / q), f, rows - 1}});
}

double TCostCalc::Layers(int rows, bool fifo) {
    const TWareInoutSet& l = *InoutSet;
    std::deque<TLayer> layers;
    // Takes n from the layers, oldest first (fifo) or newest first; returns what no layer
    // could cover. A layer used up exactly stays with quantity 0 until the next consumption.
    const auto consume = [&](double n) {
        while (n > 0 && !layers.empty()) {
            TLayer& layer = fifo ? layers.front() : layers.back();
            // Taking 3 from a layer of 5 leaves n at -2, so the layer keeps 2 and its fund is
            // recomputed at its price; taking exactly 5 leaves 0 and an empty layer.
            n = Snap(n - layer.Qty);
            if (n > 0) {
                if (fifo)
                    layers.pop_front();
                else
                    layers.pop_back();
            } else {
                layer.Qty = std::fabs(n);
                layer.Fund = RoundFund(layer.Price * layer.Qty);
                n = 0;
            }
        }
        return n;
    };
    double unmet = 0;
    for (int v = 0; v < rows; ++v) {
        const double rowQty = l.QtyFld->FloatAt(v);
        if (rowQty > 0) {
            // A layer keeps its ledger row so Store can copy that row's date, brief and bill
            // columns.
            layers.push_back({rowQty, l.PriceFld->FloatAt(v), l.FundFld->FloatAt(v), v});
            // An inflow first covers earlier unmet outflows: out 3 with no layers sets unmet 3,
            // then in 5 at 2 leaves one layer of 2.
            if (unmet > 0)
                unmet = consume(unmet);
        } else {
            unmet += consume(std::fabs(rowQty));
        }
    }
    // Layers are stored in ledger order of their inflows, including any left at quantity 0.
    Store(std::vector<TLayer>(layers.begin(), layers.end()));
    return unmet;
}

void TCostCalc::Store(const std::vector<TLayer>& result) {
    const TWareInoutSet& l = *InoutSet;
    TColumnStore& s = Rows();
    // The descriptive columns come from the ledger row, copied cell by cell.
    const auto copy = [&](TField* to, const TField* from, int raw, int v) {
        // A null ledger cell leaves the result cell unset.
        if (from->IsNullAt(v))
            return;
        switch (to->Kind()) {
            case TFieldKind::Integer:
                s.SetInteger(to->Index(), raw, from->IntegerAt(v));
                break;
            case TFieldKind::DateTime:
                s.SetStamp(to->Index(), raw, from->StampAt(v));
                break;
            default:
                s.Set(to->Index(), raw, QVariant(from->StringAt(v)));
                break;
        }
    };
    // Rows are appended in one block; raw starts at the value AppendBlankRows returns and advances
    // once per layer.
    int raw = result.empty() ? 0 : AppendBlankRows(int(result.size()));
    int ord = 0;
    for (const TLayer& layer : result) {
        const int v = layer.LedgerRow;
        s.SetInteger(OrdIdFld->Index(), raw, ++ord);
        copy(BizDateFld, l.BizDateFld, raw, v);
        copy(BriefFld, l.BriefFld, raw, v);
        s.SetFloat(StockQtyFld->Index(), raw, layer.Qty);
        s.SetFloat(InPriceFld->Index(), raw, layer.Price);
        s.SetFloat(CostFundFld->Index(), raw, layer.Fund);
        copy(HouseIdFld, l.HouseIdFld, raw, v);
        copy(BillTypeFld, l.BillTypeFld, raw, v);
        copy(BillIdFld, l.BillIdFld, raw, v);
        copy(BillCodeFld, l.BillCodeFld, raw, v);
        copy(UserCodeFld, l.UserCodeFld, raw, v);
        ++raw;
    }
    EndLoad();
}
