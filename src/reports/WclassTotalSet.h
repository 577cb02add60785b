#pragma once

#include "reports/FundTotalSet.h"

// The ware class summary: a row for all wares ("全部"), one per class in tree order, indented
// by depth, and one for the wares without a class ("未分类"); each with the opening amount, the
// period's amounts by kind and direction, the closing amount and the balance check. A class row
// includes its sub-classes. TWclassTotalSet covers all warehouses together, TWclassTotalSetH
// one warehouse and adds its transfer columns.
class TWclassTotalBase : public TFundTotalSet {
    Q_OBJECT
public:
    // Rebuilds the table; the conditions (BeginDate, EndDate, and for one warehouse HouseId,
    // HouseName) are stored in Where(). False, with the table empty, when the period begins after
    // it ends (the user is told) or a statement failed.
    bool Calculate(const RPeriodWhere& conditions);

    bool ByHouse() const { return byHouse_; }

    TField* WclassCodeFld;
    TField* WclassNameFld;
    TField* WclassName2Fld;
    TField* PingHeingFld;

protected:
    TWclassTotalBase(bool byHouse, TDatabase* database, QObject* parent);

private:
    bool byHouse_;
};

class TWclassTotalSet : public TWclassTotalBase {
    Q_OBJECT
public:
    explicit TWclassTotalSet(TDatabase* database = nullptr, QObject* parent = nullptr)
        : TWclassTotalBase(false, database, parent) {}
};

class TWclassTotalSetH : public TWclassTotalBase {
    Q_OBJECT
public:
    explicit TWclassTotalSetH(TDatabase* database = nullptr, QObject* parent = nullptr)
        : TWclassTotalBase(true, database, parent) {}
};

// Orders class codes as the tree shows them: by the numbers between their full stops ("2."
// before "10.", a class before its sub-classes), whatever the database's text collation.
bool ClassCodeBefore(const QString& a, const QString& b);
