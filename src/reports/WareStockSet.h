#pragma once

#include <QList>

#include "data/Database.h"
#include "reports/ReportColumns.h"
#include "reports/WareStockWhere.h"

// The stock lists: stock on hand of each selected ware at a date, with the options to leave
// out wares without stock (HideZero) and to list only wares outside their stock limits
// (Warning).
class TWareStockBase : public TWareReportSet {
    Q_OBJECT
public:
    // Rebuilds the table; the conditions are stored in Where(). False, with the table empty, when a
    // statement failed.
    bool Calculate(const RWareStockWhere& conditions);

    TWareStockWhere* Where() const { return where_; }

    TField* StockFld = nullptr;
    TField* FundFld = nullptr;
    TField* PriceFld = nullptr;

protected:
    TWareStockBase(TDatabase* database, QObject* parent);
    // Adds Stock, Fund and Price with these captions.
    void DeclareTotals(const QString& stockCaption, const QString& fundCaption);
    // Fills the stock figures of the rows (their wares in wareIds); false when a statement
    // failed. Progress runs from `progressFrom` of `progressTotal`.
    virtual bool FillStock(const RWareStockWhere& conditions, std::vector<TRowValues>& rows,
                           const std::vector<int>& wareIds, int progressFrom,
                           int progressTotal) = 0;
    // Sets Stock and Fund (each left empty when zero) and the unit price Fund / Stock.
    void SetTotals(TRowValues& row, double qty, double fund) const;

    TDatabase* db_;

private:
    TWareStockWhere* where_;
};

// Stock on hand in one warehouse, or in all together (HouseId below 1).
class TWareStockSetH : public TWareStockBase {
    Q_OBJECT
public:
    explicit TWareStockSetH(TDatabase* database = nullptr, QObject* parent = nullptr);

protected:
    bool FillStock(const RWareStockWhere& conditions, std::vector<TRowValues>& rows,
                   const std::vector<int>& wareIds, int progressFrom, int progressTotal) override;
};

// Stock on hand with one quantity and one amount column per warehouse ("Stock<id>",
// "Fund<id>"), then the totals. The warehouse columns are those of the warehouses that exist
// when the set is created; the totals, and the HideZero and Warning decisions on them, count
// every warehouse that exists at each calculation.
class TWareStockSetAll : public TWareStockBase {
    Q_OBJECT
public:
    explicit TWareStockSetAll(TDatabase* database = nullptr, QObject* parent = nullptr);

    struct THouseColumns {
        int HouseId;
        TField* StockFld;
        TField* FundFld;
    };
    const QList<THouseColumns>& HouseColumns() const { return houses_; }

protected:
    bool FillStock(const RWareStockWhere& conditions, std::vector<TRowValues>& rows,
                   const std::vector<int>& wareIds, int progressFrom, int progressTotal) override;

private:
    QList<THouseColumns> houses_;
};

// The stock list's warning: the stock is below the ware's lower limit (an empty one counts as
// 0) or above an upper limit that is set.
bool OutsideStockLimits(double qty, const QVariant& minQty, const QVariant& maxQty);
