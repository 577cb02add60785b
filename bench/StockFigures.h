#pragma once

#include <QDate>
#include <QMap>
#include <QString>

class TDatabase;

// The timed stock figures, each on a connected benchmark database. Times are milliseconds.
namespace StockFigures {

// The yardstick: "select WareId, sum(Qty) ... group by WareId" over the four line tables,
// every row fetched. *rows gets the number of result rows.
double ScanMs(TDatabase& db, int runs, qint64* rows = nullptr);

struct TPair {
    int House = 1;
    int Ware = 1;
};

// One stock look-up of the document editor: a new TWareCalc, OpenHouseWare, SumHouse
// (median of `runs` look-ups).
double BalancePairMs(TDatabase& db, TPair pair, int runs);
// TWareCalc.OpenAll / OpenHouse unbounded, with the sums of every ware read.
double BalanceAllMs(TDatabase& db, int runs);
double BalanceHouseMs(TDatabase& db, int house, int runs);
// TWareCalc.OpenEveryHouse (every ware in every warehouse) up to the date (invalid: today),
// with the sums of every row read.
// documentsOnly: through the statements over the documents alone (TWareCalc::UseDocumentsOnly),
// which the running balance replaces: the figure of the earlier builds.
double StockAllMs(TDatabase& db, const QDate& upTo, int runs, bool documentsOnly = false);
// Saving a new stock-in of the wares in the warehouse through the document writer (one line
// each), removed again after each run; the median of the saves alone.
double SaveMs(TDatabase& db, int house, const QList<int>& wares, int runs);

// The negative-stock check of a stock-out of the given wares in the warehouse, saved (and
// rolled back) each run, half of its lines issuing more than the stock.
struct TCheckFigures {
    double CheckMs = -1;    // the check the documents run on save; -1 when not built
    double LiteralMs = -1;  // whole-ledger replay: the ledger of every ware, running average
    bool Matches = false;   // both found the same wares at the same stock
    int Negatives = 0;      // wares the literal replay found short
    QString Mismatch;       // what differed
};
TCheckFigures StockCheck(TDatabase& db, int house, const QList<int>& wares, int runs);
// The wares the warehouse issued most often, busiest first.
QList<int> BusiestWares(TDatabase& db, int house, int count);

// The time the database itself takes to work out every ledger row (summed on the server, so
// nothing is sent): what no reading of the ledger can go below.
double LedgerOnServerMs(TDatabase& db, int runs);

// A figure run in a child process, with its memory.
struct TMemoryFigures {
    double Ms = -1;
    qint64 Rows = 0;
    long long RssBeforeKiB = 0;  // resident memory before the timed work
    long long PeakKiB = 0;       // the process's peak resident memory afterwards
    QString Error;
};
// TWareInoutSet.OpenAll unbounded.
TMemoryFigures LedgerAll(TDatabase& db);
// TStockCarrier.Carry to the date (changes the database).
TMemoryFigures CarryOver(TDatabase& db, const QDate& endDate);

}  // namespace StockFigures
