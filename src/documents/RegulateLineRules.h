#pragma once

#include <QDate>
#include <QList>
#include <QString>
#include <QStringList>
#include <functional>

#include "data/Database.h"
#include "documents/BillLineSet.h"
#include "documents/RegulateBill2.h"
#include "masterdata/MasterRecords.h"
#include "valuation/WareCalc.h"

// The line rules of a stock count, for the count editor's line set: adding a counted ware with
// its book quantity and price, recomputing a line before it is posted, and the checks before
// a save. Quantities, prices and amounts are rounded by the number formats (QtyFormat,
// PriceFormat, two decimals for amounts).
//
// A line's difference Qty = ReguQty - BookQty (an empty counted quantity counts as 0) is what
// enters stock. Its price is never negative; its amount carries the sign of Qty.
class TRegulateLineRules {
public:
    // The price of a line whose price is empty, by the price option (setting 19). The amount
    // is always computed (price x difference): the count editor's amount column is read-only,
    // so option 4, "from amount and quantity", has no amount to start from and leaves the
    // price to the operator as option 0 does.
    enum TPriceOption {
        ManualPrice = 0,   // typed by the operator: no default
        WareOutPrice = 1,  // the ware's stock-out reference price
        StockPrice = 2,    // the ware's stock unit price in the warehouse over all dates
        WareInPrice = 3,   // the ware's stock-in reference price
        AmountAndQty = 4,  // as ManualPrice in a count
    };

    // The stock unit price of a ware in a warehouse over all dates (option 2).
    using TStockPriceLookup = std::function<double(int houseId, int wareId)>;

    explicit TRegulateLineRules(TRegulatedlSet& lines, TDatabase& db = AppDatabase());

    // The price option as stored (setting 19, 0 when missing), read when an editor opens.
    static int ReadPriceOption();
    int PriceOption = ManualPrice;

    // Appends a line of the counted ware: its book quantity and unit price are the ware's
    // stock in the warehouse up to and including the business date (0 and 0 without stock);
    // the counted quantity is left empty for the operator. The line stays appended, to be
    // posted through the rules: PostLine, or the set's Post where ApplyRules is its before-post
    // handler (TDataSet::SetBeforePost), as in the editor. The book quantity is taken once: a
    // later change of the date does not recompute it.
    void AddWare(const RWare& ware, int houseId, const QDate& bizDate);
    // The same with the book figures already summed (several wares read in one statement).
    void AddWare(const RWare& ware, const TStockSum& book);

    // The rules on the current line, run before it is posted (houseId: the warehouse of the
    // header, for the stock price default). Running them twice changes nothing more.
    void ApplyRules(int houseId);
    // ApplyRules, then posts the line.
    void PostLine(int houseId);

    // The rules on a line record: stockPrice is asked only when option 2 needs a default.
    static void ApplyRules(RRegulatedl& line, int priceOption,
                           const std::function<double()>& stockPrice);

    // Replaces how option 2 finds the stock unit price (the import looks up a whole warehouse
    // at once); by default one balance statement per ware.
    void SetStockPriceLookup(TStockPriceLookup lookup) { stockPrice_ = std::move(lookup); }

    // The checks of a count before it is saved, each failed one's message beginning with
    // "\r\n": the warehouse right (audit: on auditing), and the lines: at least one, and a
    // ware on one line only, whatever setting 40 allows on other documents: each line takes
    // the ware's whole book quantity, so two lines would take it off (or add it) twice. There
    // is no check of quantities: any counted quantity, 0 or none, makes a line.
    static QStringList HouseRightRefusals(int houseId, const QString& houseName, bool audit,
                                          TDatabase& db = AppDatabase());
    QStringList LineRefusals() const;  // of the line set, in its order
    static QStringList LineRefusals(const QList<qint64>& wareIds);
    // Both before saving the count, joined; empty when it may be saved.
    static QString DocumentChecks(const RRegulate& bill, TDatabase& db = AppDatabase());

private:
    static QVariant ReadVar(const TField* field);
    RRegulatedl CurrentLine() const;
    // Writes the quantities, price and amount of the line into the current row.
    void WriteFigures(const RRegulatedl& line);

    TRegulatedlSet& lines_;
    TDatabase& db_;
    TStockPriceLookup stockPrice_;
};
