/*
 * Times stock reading and writing on a benchmark database: a bare grouped scan as yardstick,
 * TWareCalc balances for one pair, a warehouse or everything, a document save, the negative-stock
 * check beside a whole-ledger replay, the ledger worked out on the server, and two runs measured
 * with their memory. Most figures are the median of `runs`, through MedianMs or a sorted vector.
 * The stock check writes a stock-out inside a transaction and rolls it back each run, and the save
 * removes each saved document again. CarryOver changes the database.
 */
#include "StockFigures.h"

#include <QList>
#include <QSqlQuery>
#include <QSqlRecord>
#include <algorithm>
#include <cmath>
#include <exception>
#include <stdexcept>

#include "BenchTimer.h"
#include "data/AppSettings.h"
#include "data/Database.h"
#include "data/Operator.h"
#include "data/StockBalance.h"
#include "documents/PutinBill2.h"
#include "documents/StockCheck.h"
#include "valuation/CostCalc.h"
#include "valuation/StockCarrier.h"
#include "valuation/WareCalc.h"
#include "valuation/WareInoutSet.h"
#include "valuation/uWareStockSet.h"

namespace StockFigures {

namespace {

// Runs the statement and reads every column of every row into memory, in column order.
QList<QVariantList> Rows(TDatabase& db, const QString& sql) {
    QSqlQuery q = db.NewQuery();
    db.RunQuery(q, sql, {}, {}, true);
    QList<QVariantList> rows;
    const int columns = q.record().count();
    while (q.next()) {
        QVariantList row;
        for (int i = 0; i < columns; ++i)
            row << q.value(i);
        rows << row;
    }
    return rows;
}

// Reads each record's quantity so the timed open also pays for touching every row; the sum is only
// returned.
double WalkSums(TWareCalc& calc) {
    double sum = 0;
    for (int v = 0; v < calc.RecordCount(); ++v)
        sum += calc.QtyFld->FloatAt(v);
    return sum;
}

// Writes a stock-out of the wares inside the open transaction, as a save does before its
// check; every second line issues far more than any stock.
RTakeout WriteStockOut(TDatabase& db, int house, const QList<int>& wareIds) {
    // The header is inserted directly, with a fresh key and a code built from that key.
    RTakeout bill;
    bill.Id = db.NewKey(QStringLiteral("takeout"));
    bill.Code = QStringLiteral("CKBENCH%1").arg(bill.Id);
    bill.BizDate = QDate(2026, 1, 5);
    bill.BillTime = QDateTime(QDate(2026, 1, 5), QTime(9, 0));
    bill.HouseId = house;
    bill.SignId = 1;
    bill.TypeId = 1;
    bill.Billman = QStringLiteral("sa");
    db.ExecSql(QStringLiteral("insert into takeout (Id, Code, BizDate, HouseId, SignId, TypeId, "
                              "Billman, BillTime, Fund) values (:Id, :Code, :BizDate, :HouseId, "
                              ":SignId, :TypeId, :Billman, :BillTime, 0)"),
               {DBParam(QStringLiteral("Id"), bill.Id), DBParam(QStringLiteral("Code"), bill.Code),
                DBParam(QStringLiteral("BizDate"), bill.BizDate),
                DBParam(QStringLiteral("HouseId"), bill.HouseId),
                DBParam(QStringLiteral("SignId"), bill.SignId),
                DBParam(QStringLiteral("TypeId"), bill.TypeId),
                DBParam(QStringLiteral("Billman"), bill.Billman),
                DBParam(QStringLiteral("BillTime"), bill.BillTime)});
    // Detail keys are drawn once and then counted up per line.
    qint64 dlId = db.NewKey(QStringLiteral("takeoutdl"), QStringLiteral("dlId"));
    QStringList ids;
    for (int id : wareIds)
        ids << QString::number(id);
    const auto wares =
        Rows(db, QStringLiteral("select Id, Code, Name, CostId from ware where Id in (%1)")
                     .arg(ids.join(QLatin1Char(','))));
    for (const QVariantList& w : wares) {
        RTakeoutdl l;
        l.dlId = dlId++;
        l.MastId = bill.Id;
        l.WareId = w.value(0).toLongLong();
        l.WareCode = w.value(1).toString();
        l.WareName = w.value(2).toString();
        l.WareCostId = w.value(3).toInt();
        l.Qty = bill.Lines.size() % 2 ? 1.0 : 1e6;
        l.Price = 1.0;
        l.Fund = l.Qty;
        db.ExecSql(
            QStringLiteral("insert into takeoutdl (dlId, MastId, WareId, Qty, Price, Fund) "
                           "values (:dlId, :MastId, :WareId, :Qty, :Price, :Fund)"),
            {DBParam(QStringLiteral("dlId"), l.dlId), DBParam(QStringLiteral("MastId"), l.MastId),
             DBParam(QStringLiteral("WareId"), l.WareId), DBParam(QStringLiteral("Qty"), l.Qty),
             DBParam(QStringLiteral("Price"), l.Price), DBParam(QStringLiteral("Fund"), l.Fund)});
        bill.Lines << l;
    }
    // Written past the document writer: the running balance follows as the writer keeps it.
    StockBalance::Apply(db, {}, StockBalance::DocumentSums(db, QStringLiteral("takeout"), bill.Id));
    return bill;
}

using TShortWares = QMap<int, double>;

// What the text prescribes: the ledger of every ware over all dates in memory, then the
// running average of each line's ware in the warehouse.
TShortWares LiteralReplay(TDatabase& db, int house, const QList<int>& wares) {
    // Prepare loads the ledger; a negative result throws.
    TCostCalc calc(&db);
    if (calc.Prepare() < 0)
        throw std::runtime_error("the ledger could not be read");
    TShortWares shortWares;
    for (int w : wares) {
        // Each ware is replayed with cmAverage and recorded only when its stock ends below 0.
        calc.Calc(house, w, cmAverage);
        if (calc.StockQty < 0)
            shortWares[w] = calc.StockQty;
    }
    return shortWares;
}

// The check a save runs after writing the document: short wares are handed to the
// stock-shortage handler, which here only collects them.
TShortWares DocumentCheck(TDatabase& db, const RTakeout& bill) {
    TShortWares shortWares;
    // The handler records each short ware's stock by ware Id and returns false; it is reset to
    // empty afterwards.
    SetStockShortageHandler([&](QObject*, TuWareStockSet& set, bool) {
        for (int v = 0; v < set.RecordCount(); ++v)
            shortWares[int(set.WareIdFld->IntegerAt(v))] = set.StockQtyFld->FloatAt(v);
        return false;
    });
    AppSettings().NegativeStockControl = 1;  // warn, which computes everything a refusal does
    StockCheck(nullptr, bill, db).AskPerson();
    SetStockShortageHandler({});
    return shortWares;
}

// Short wares as "Id:stock" pairs joined by commas, in the map's ascending Id order.
QString Describe(const TShortWares& s) {
    QStringList parts;
    for (auto it = s.begin(); it != s.end(); ++it)
        parts << QStringLiteral("%1:%2").arg(it.key()).arg(it.value());
    return parts.join(QLatin1Char(','));
}

}  // namespace

double ScanMs(TDatabase& db, int runs, qint64* rows) {
    const QString sql = QStringLiteral(
        "select WareId, sum(Qty) from putindl group by WareId union all select WareId, sum(Qty) "
        "from takeoutdl group by WareId union all select WareId, sum(Qty) from movedl group by "
        "WareId union all select WareId, sum(Qty) from regulatedl group by WareId");
    qint64 n = 0;
    // n is reset in each run, so *rows gets the last run's count; adding up the values makes every
    // fetched value get read.
    const double ms = MedianMs(runs, [&] {
        QSqlQuery q = db.NewQuery();
        db.RunQuery(q, sql, {}, {}, true);
        n = 0;
        double sum = 0;
        while (q.next()) {
            sum += q.value(1).toDouble();
            ++n;
        }
        (void)sum;
    });
    if (rows)
        *rows = n;
    return ms;
}

// Each look-up builds a new TWareCalc, so no state carries over between runs.
double BalancePairMs(TDatabase& db, TPair pair, int runs) {
    return MedianMs(runs, [&] {
        TWareCalc calc(&db);
        calc.OpenHouseWare(pair.House, pair.Ware);
        calc.SumHouse(pair.House);
    });
}

double BalanceAllMs(TDatabase& db, int runs) {
    return MedianMs(runs, [&] {
        TWareCalc calc(&db);
        calc.OpenAll();
        WalkSums(calc);
    });
}

double BalanceHouseMs(TDatabase& db, int house, int runs) {
    return MedianMs(runs, [&] {
        TWareCalc calc(&db);
        calc.OpenHouse(house);
        WalkSums(calc);
    });
}

double StockAllMs(TDatabase& db, const QDate& upTo, int runs, bool documentsOnly) {
    return MedianMs(runs, [&] {
        TWareCalc calc(&db);
        calc.UseDocumentsOnly(documentsOnly);
        calc.OpenEveryHouse(upTo);
        WalkSums(calc);
    });
}

double SaveMs(TDatabase& db, int house, const QList<int>& wares, int runs) {
    // The operator's login is switched to sa for the runs and set back after them.
    const QString login = AppOperator().LoginId;
    AppOperator().LoginId = QStringLiteral("sa");
    std::vector<double> times;
    for (int run = 0; run < std::max(1, runs); ++run) {
        RPutin bill;
        bill.BizDate = QDate(2025, 12, 30);
        bill.HouseId = house;
        bill.SignId = 1;
        bill.TypeId = 1;
        bill.Billman = AppOperator().LoginId;
        for (int w : wares) {
            RPutindl l;
            l.WareId = w;
            l.Qty = 3.0;
            l.Price = 2.5;
            l.Fund = 7.5;
            bill.Lines << l;
        }
        QString msg;
        bool saved = false;
        times.push_back(TimeMs([&] { saved = TPutinBill2::Save(bill, msg, {}, nullptr, db); }));
        if (!saved)
            throw std::runtime_error(msg.toStdString());
        // Each saved stock-in is removed, so the next run starts from the same stock.
        TPutinBill2::Remove(bill, msg, db);
    }
    AppOperator().LoginId = login;
    // The median is taken by sorting: with 4 runs the upper middle, index 2, is returned.
    std::sort(times.begin(), times.end());
    return times[times.size() / 2];
}

QList<int> BusiestWares(TDatabase& db, int house, int count) {
    QList<int> wares;
    // Ties in count are ordered by WareId, so the same wares come back each time; the dialect
    // appends the row limit.
    for (const QVariantList& row :
         Rows(db, QStringLiteral("select WareId from takeout m, takeoutdl d where m.Id=d.MastId "
                                 "and HouseId=%1 group by WareId order by count(*) desc, WareId")
                          .arg(house) +
                      db.Dialect().Limit(count)))
        wares << row.value(0).toInt();
    return wares;
}

double LedgerOnServerMs(TDatabase& db, int runs) {
    TWareInoutSet ledger(&db);
    // An early date gives the statement with no rows; the date literal is then widened so the
    // wrapped statement covers every ledger row, and the outer aggregates return a single row.
    ledger.OpenAll(QDate(2000, 1, 1));  // no rows, only the statement
    const QString sql =
        QStringLiteral(
            "select count(*), sum(Qty), sum(Fund), max(BillCode), max(BillTime) from (") +
        QString(ledger.SqlText())
            .replace(QLatin1String("<='2000-01-01'"), QLatin1String("<='9999-12-31'")) +
        QStringLiteral(") ledger");
    return MedianMs(runs, [&] { Rows(db, sql); });
}

TCheckFigures StockCheck(TDatabase& db, int house, const QList<int>& wares, int runs) {
    TCheckFigures f;
    std::vector<double> times;
    for (int run = 0; run < std::max(1, runs); ++run) {
        // Each run writes its stock-out in a fresh transaction and rolls it back, also when
        // anything throws, so stock-outs never pile up across runs.
        db.BeginTrans();
        try {
            const RTakeout bill = WriteStockOut(db, house, wares);
            QList<int> lineWares;
            for (const RTakeoutdl& l : bill.Lines)
                lineWares << int(l.WareId);
            TShortWares found;
            times.push_back(TimeMs([&] { found = DocumentCheck(db, bill); }));
            // Only the first run also times the literal replay and compares its short wares with
            // the check's, ware by ware and stock by stock.
            if (run == 0) {
                TShortWares literal;
                f.LiteralMs = TimeMs([&] { literal = LiteralReplay(db, house, lineWares); });
                f.Negatives = int(literal.size());
                f.Matches = found == literal;
                if (!f.Matches)
                    f.Mismatch = QStringLiteral("check %1, replay %2")
                                     .arg(Describe(found), Describe(literal));
            }
        } catch (...) {
            db.RollbackTrans();
            throw;
        }
        db.RollbackTrans();
    }
    // The median of the check times, taken as in SaveMs.
    std::sort(times.begin(), times.end());
    f.CheckMs = times[times.size() / 2];
    return f;
}

TMemoryFigures LedgerAll(TDatabase& db) {
    TMemoryFigures f;
    TWareInoutSet ledger(&db);
    // A query first, so the connection's own memory is already in the resident figure before the
    // timed open.
    Rows(db, QStringLiteral("select count(*) from ware"));  // the connection is open and warm
    f.RssBeforeKiB = ReadMemoryStatus().RssKiB;
    int rows = -1;
    f.Ms = TimeMs([&] { rows = ledger.OpenAll(); });
    f.PeakKiB = ReadMemoryStatus().PeakKiB;
    f.Rows = rows;
    // A count below 0 from OpenAll marks a failure.
    if (rows < 0)
        f.Error = QStringLiteral("OpenAll failed");
    return f;
}

TMemoryFigures CarryOver(TDatabase& db, const QDate& endDate) {
    TMemoryFigures f;
    TStockCarrier carrier(&db);
    Rows(db, QStringLiteral("select count(*) from ware"));
    f.RssBeforeKiB = ReadMemoryStatus().RssKiB;
    bool done = false;
    try {
        // An exception is kept as the error; the peak and the row count are still read.
        f.Ms = TimeMs([&] { done = carrier.Carry(endDate); });
    } catch (const std::exception& e) {
        f.Error = QString::fromLocal8Bit(e.what());
    }
    f.PeakKiB = ReadMemoryStatus().PeakKiB;
    // A false result without an exception takes the carrier's message, or "abandoned" when it has
    // none.
    if (!done && f.Error.isEmpty())
        f.Error = carrier.Message().isEmpty() ? QStringLiteral("abandoned") : carrier.Message();
    // Counts carrydl rows after the run, whether or not the carry succeeded.
    f.Rows =
        Rows(db, QStringLiteral("select count(*) from carrydl")).value(0).value(0).toLongLong();
    return f;
}

}  // namespace StockFigures
