#pragma once

#include <QHash>

class TWareCalc;

// Quantity and amount of a stock balance.
struct TQtyFund {
    double Qty = 0;
    double Fund = 0;
};

// The rows of an open stock balance added up once per key, so a calculator finds the figures
// of each ware or warehouse by look-up. Filtering the whole balance result once per ware (as
// TWareCalc::SumWare does) grows with wares x balance rows.
class TBalanceIndex {
public:
    enum class TKey { Ware, House, HouseWare };

    // Reads every row of the open balance (its filter is switched off first).
    TBalanceIndex(TWareCalc& calc, TKey key);

    // The key's sums rounded as TWareCalc rounds them (quantity with QtyFormat, amount with
    // FundFormat); zeros when the key has no rows. Sum(id) for Ware and House, Sum(house,
    // ware) for HouseWare.
    TQtyFund Sum(int id) const;
    TQtyFund Sum(int houseId, int wareId) const;

private:
    TQtyFund Rounded(qint64 key) const;

    TKey key_;
    QHash<qint64, TQtyFund> sums_;  // unrounded
};
