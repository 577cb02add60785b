#pragma once

#include <QDate>
#include <QMap>
#include <QString>
#include <QVariant>
#include <map>

#include "data/QuerySet.h"

// Amounts per ware class: the balance up to a date (with every opening balance of the last
// carry-over) and the period's amounts by document kind and direction, over all warehouses or
// in one. A class's figures include its sub-classes (class codes are prefixes of their
// descendants' codes).
class TWclassCalc : public TQuerySet {
    Q_OBJECT
public:
    // Class codes with a meaning of their own: every ware, and the wares without a class.
    static const QString AllClasses;  // "all"
    static const QString NoClass;     // "null"

    // Kinds of period rows (BizId): stock-in, stock-out, transfer in, transfer out, count gain,
    // count loss.
    enum TKind { kPutin = 0, kTakeout = 1, kMoveIn = 2, kMoveOut = 3, kGain = 4, kLoss = 5 };

    explicit TWclassCalc(TDatabase* database = nullptr, QObject* parent = nullptr);

    // Each returns the row count, -1 when the statement failed.
    int OpenBalance(const QDate& upToDate);
    int OpenBalanceH(int houseId, const QDate& upToDate);
    int OpenPeriod(const QDate& beginDate, const QDate& endDate);
    int OpenPeriodH(int houseId, const QDate& beginDate, const QDate& endDate);

    // The balance of the class (after OpenBalance*) and the period amount of one kind and
    // direction (after OpenPeriod*), rounded to cents; null when the total is exactly 0.
    QVariant SumClass(const QString& classCode) const;
    QVariant SumClassKind(const QString& classCode, int bizId, int signId) const;
    // The same totals as added up, not rounded (for figures derived from them).
    double RawClass(const QString& classCode) const;
    double RawClassKind(const QString& classCode, int bizId, int signId) const;

private:
    // Amounts by class code, and of the wares without a class.
    struct TClassSums {
        std::map<QString, double> byCode;
        double unclassified = 0;
        double Sum(const QString& classCode) const;
    };
    int Load(const QString& sql, bool period, int houseId, const QDate& d1, const QDate& d2);

    TClassSums balance_;
    QMap<QPair<int, int>, TClassSums> period_;  // by (BizId, SignId)
};
