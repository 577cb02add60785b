#pragma once

#include <QDate>
#include <QList>
#include <QString>

#include "valuation/CostCalc.h"

// The carry-over: computes, for every ware in every warehouse, the stock remaining at a date
// by the ware's own cost method, stores it as the opening balances (carry / carrydl) and
// deletes every document dated on or before the date, all in one transaction. Progress:
// CalcProgressEvent(total wares, wares still to do) after each ware.
class TStockCarrier : public TCostCalc {
    Q_OBJECT
public:
    explicit TStockCarrier(TDatabase* database = nullptr, QObject* parent = nullptr);

    // A warehouse and ware whose stock could not be calculated, and why.
    struct TFailedPair {
        int HouseId;
        QString HouseName;
        int WareId;
        QString WareName;
        QString Reason;
    };

    // True when the carry-over was committed. False when it was refused (the database is then
    // as it was; Message() says why and has been shown). Documents hold lines of many wares, so
    // no pair can be carried alone: when the stock of any warehouse and ware cannot be
    // calculated, every pair is still tried, then the whole carry-over is rolled back and the
    // failing pairs are listed. A failing statement rolls back and is thrown on.
    bool Carry(const QDate& endDate);

    // The pairs whose calculation failed in the last Carry, in warehouse and ware order.
    const QList<TFailedPair>& FailedPairs() const { return failed_; }
    // Why the last Carry was refused, or the success message "结转操作成功!".
    const QString& Message() const { return message_; }

private:
    bool CarryInTransaction(const QDate& endDate);
    // Names the failing pairs and builds the refusal listing them.
    void ReportFailures();

    TDatabase* db_;
    QList<TFailedPair> failed_;
    QString message_;
};
