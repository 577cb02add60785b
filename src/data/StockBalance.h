#pragma once

#include <QList>
#include <QString>
#include <QStringList>
#include <QVariant>
#include <map>
#include <utility>

class TDatabase;

// The running stock balance (table stockbalance): per warehouse and ware the signed sums of
// quantity and amount the documents give over all dates, opening balances included, the
// number of lines behind them (a transfer line counts in both warehouses) and the latest
// business date among them (never lowered when lines go, so it may lie later than the lines
// left). Every change of document lines changes it in the same transaction; the stock reads
// take it instead of summing the whole history. A pair without lines has no row.
namespace StockBalance {

// The header table of every document kind with lines that move stock, and their line tables.
const QStringList& DocumentTables();

// Which lines PairSumsSql reads. Zero house or ware: any.
struct TLineScope {
    QString Header;         // only this document kind (its header table); empty: all four
    QString HeadCondition;  // on the header m (m.Id, m.BizDate); empty: none
    int HouseId = 0;
    int WareId = 0;
    bool WithCarry = false;    // the opening balances of the carry-over too
    bool WithLastDate = true;  // false: LastDate is null, which the reads need not pay for
};

// A select of (HouseId, WareId, Qty, Fund, LineCount, LastDate) per kind and pair (a pair can
// have several rows) from the lines in scope, for the connected back end. Lines without a
// warehouse or ware give rows with a null HouseId or WareId, which belong to no pair; an
// undated line counts as dated 9999-12-31.
QString PairSumsSql(const TDatabase& db, const TLineScope& scope);

struct TPairSums {
    double Qty = 0;
    double Fund = 0;
    qint64 Lines = 0;
    QVariant LastDate;  // as the database returned it
};
using TPairKey = std::pair<int, int>;  // warehouse, ware: the order rows are changed in
using TPairMap = std::map<TPairKey, TPairSums>;

// The pairs one stored document moves.
TPairMap DocumentSums(TDatabase& db, const QString& header, qint64 id);
// Adds `after` and takes away `before` (a document as it is stored now and as it was), in
// warehouse and ware order so two writers never wait on each other's rows. Inside the
// caller's transaction.
void Apply(TDatabase& db, const TPairMap& before, const TPairMap& after);

// Makes the balance anew from the documents inside the caller's transaction (or in one of its
// own when none is open), with the document tables locked against writers first.
void Rebuild(TDatabase& db);

// The rows of the balance in documents' worth of reading, for a choice between reading the
// balance and the documents: on a server every row is sent, so a balance row costs about what
// a document line does (the planner's estimates of the table sizes, a table never analysed
// counting as empty); in process, where reading costs next to nothing, 0. Throws
// EDatabaseError.
qint64 RowsAsDocuments(TDatabase& db);

// A pair whose stored balance differs from the documents' (figures rounded as shown).
struct TDifference {
    int HouseId = 0;
    int WareId = 0;
    double StoredQty = 0, StoredFund = 0, Qty = 0, Fund = 0;
    qint64 StoredLines = 0, Lines = 0;
};
// Compares every pair with the documents. Throws EDatabaseError.
QList<TDifference> Check(TDatabase& db);

}  // namespace StockBalance
