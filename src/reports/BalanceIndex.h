#pragma once

#include <QDate>
#include <QHash>

class TDatabase;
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
    // The balance of every ware in every warehouse up to the date (invalid: unbounded;
    // opening balances are never bounded), read by one statement straight into an index
    // keyed by warehouse and ware. TWareCalc opens one warehouse, one ware or all warehouses
    // merged; a statement per warehouse is what this saves. Throws EDatabaseError when the
    // statement fails.
    static TBalanceIndex EveryHouse(TDatabase& db, const QDate& upToDate);

    // The key's sums rounded as TWareCalc rounds them (quantity with QtyFormat, amount with
    // FundFormat); zeros when the key has no rows. Sum(id) for Ware and House, Sum(house,
    // ware) for HouseWare.
    TQtyFund Sum(int id) const;
    TQtyFund Sum(int houseId, int wareId) const;
    // The key's sums as added up, not rounded (for figures derived from them).
    TQtyFund Raw(int id) const { return sums_.value(id); }

private:
    TBalanceIndex() = default;
    TQtyFund Rounded(qint64 key) const;

    QHash<qint64, TQtyFund> sums_;  // unrounded
};
