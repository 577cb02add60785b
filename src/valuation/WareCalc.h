#pragma once

#include <QDate>

#include "data/QuerySet.h"

// Quantity, amount and unit price of a stock balance.
struct TStockSum {
    double Qty = 0;
    double Fund = 0;
    double Price = 0;
};

// The stock balance: signed sums of quantity and amount per warehouse and ware from the four
// document kinds and the opening balances of the last carry-over. A warehouse and ware can
// have several rows; SumHouse and SumWare add them up.
// An invalid UpToDate (the default) means no upper bound; opening balances are never bounded.
// The figures come from the running balance (StockBalance.h): as it is when no line of the
// warehouses and wares asked for lies after the bound, less the later lines when they are the
// fewer, and otherwise (or with UseDocumentsOnly) from statements over the documents alone.
// The rows of OpenHouse, OpenWare and OpenHouseWare name exactly the pairs with lines or
// opening balances up to the bound; those of OpenAll and OpenEveryHouse may also name pairs
// whose figures add up to 0.
class TWareCalc : public TQuerySet {
    Q_OBJECT
public:
    explicit TWareCalc(TDatabase* database = nullptr, QObject* parent = nullptr);

    // Each returns the number of balance rows, -1 when the statement failed.
    int OpenHouseWare(int houseId, int wareId, const QDate& upToDate = QDate());
    // Some wares of one warehouse over all dates, in one statement.
    int OpenHouseWares(int houseId, const QList<int>& wareIds);
    int OpenWare(int wareId, const QDate& upToDate = QDate());
    int OpenHouse(int houseId, const QDate& upToDate = QDate());
    // Every ware over all warehouses together (warehouse id 0); transfers cancel out.
    int OpenAll(const QDate& upToDate = QDate());
    // Every ware in every warehouse, grouped by warehouse and ware: one statement where a
    // list of every warehouse's stock would otherwise open each warehouse in turn.
    int OpenEveryHouse(const QDate& upToDate = QDate());

    // Restrict the open rows to one warehouse or ware (the filter stays on) and add them up:
    // Qty and Fund rounded; Price = Fund / Qty, its sign reversed when Qty is negative (-5 at
    // -50 gives -10), 0 when Qty is 0.
    TStockSum SumHouse(int houseId);
    TStockSum SumWare(int wareId);
    // The same for one warehouse and ware.
    TStockSum SumHouseWare(int houseId, int wareId);
    // The ware's rows as added up: neither rounded nor priced, for figures derived from them
    // (a closing balance as the opening one plus a period's movements). Rounded(RawSumWare(w))
    // is SumWare(w).
    TStockSum RawSumWare(int wareId);
    static TStockSum Rounded(TStockSum raw);

    // Reads every figure from the documents alone, never from the running balance: the
    // reference the running balance is checked against.
    void UseDocumentsOnly(bool on) { documentsOnly_ = on; }

    TField* HouseIdFld;
    TField* WareIdFld;
    TField* QtyFld;
    TField* FundFld;

private:
    enum TScope { PairScope, WareScope, HouseScope, AllScope, EveryScope };
    int Open(TScope scope, int houseId, int wareId, const QDate& upToDate,
             const char* documentsSql);
    // Whether a balance row the condition (" where ...", or empty) selects may hold lines
    // dated after the bound.
    bool LinesAfter(const QString& where, const QDate& upToDate);
    // Whether fewer documents lie after the bound than up to it, less those the balance rows
    // cost to read (StockBalance::RowsAsDocuments).
    bool FewerLinesAfter(const QDate& upToDate);
    int OpenText(const QString& sql, const TField* grouping = nullptr);
    // grouping: the field whose rows are kept together in memory (SetRowGrouping), or none.
    int OpenStatement(QString sql, int houseId, int wareId, const QDate& upToDate,
                      const TField* grouping = nullptr);
    TStockSum RawSum(const QString& filter);

    bool documentsOnly_ = false;
};
