#pragma once

#include <QDate>

#include "data/QuerySet.h"

// The amount on hand per warehouse up to a date: signed sums of the four document kinds plus
// every opening balance of the last carry-over (never date-bounded).
class THouseCalc : public TQuerySet {
    Q_OBJECT
public:
    explicit THouseCalc(TDatabase* database = nullptr, QObject* parent = nullptr);

    // Returns the row count, -1 when the statement failed.
    int Open(const QDate& upToDate);
    // The warehouse's amount, rounded to cents; a negative id sums every warehouse. The
    // filter "HouseId = id" stays on (off for a negative id).
    double Sum(int houseId);
    // The same amount as added up, not rounded (for figures derived from it).
    double Raw(int houseId);

    TField* HouseIdFld;
    TField* FundFld;
};
