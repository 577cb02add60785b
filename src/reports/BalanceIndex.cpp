#include "reports/BalanceIndex.h"

#include "data/NumberFormats.h"
#include "valuation/WareCalc.h"

namespace {

qint64 PairKey(qint64 houseId, qint64 wareId) {
    return (houseId << 32) | quint32(wareId);
}

}  // namespace

TBalanceIndex::TBalanceIndex(TWareCalc& calc, TKey key) : key_(key) {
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

TQtyFund TBalanceIndex::Rounded(qint64 key) const {
    const auto it = sums_.constFind(key);
    if (it == sums_.constEnd())
        return {};
    return {RoundQty(it->Qty), RoundFund(it->Fund)};
}

TQtyFund TBalanceIndex::Sum(int id) const {
    return Rounded(id);
}

TQtyFund TBalanceIndex::Sum(int houseId, int wareId) const {
    return Rounded(PairKey(houseId, wareId));
}
