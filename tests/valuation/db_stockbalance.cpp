/*
 * Checks that the running stock balance kept by the document writers gives the same figures as
 * statements over the documents alone. A seeded THistory adds, edits, removes and carries over
 * random documents. After each step, CompareFigures reads every TWareCalc view both ways, and
 * StockBalance::Check compares the stored rows. Other cases run two concurrent writers, carry over
 * and clear, rebuild the balance through a schema upgrade, and check RowsAsDocuments. init opens a
 * fresh database per case, adds warehouse 3 and wares 4 and 5, and logs in.
 */
#include <QRandomGenerator>
#include <QSet>
#include <QSqlQuery>
#include <QThread>
#include <QtTest/QTest>
#include <cmath>
#include <memory>
#include <type_traits>

#include "data/NumberFormats.h"
#include "data/SchemaUpgrade.h"
#include "data/StockBalance.h"
#include "documents/DocumentFixture.h"
#include "documents/MoveBill2.h"
#include "documents/PutinBill2.h"
#include "documents/RegulateBill2.h"
#include "documents/TakeoutBill2.h"
#include "support/SchemaFixture.h"
#include "support/TestSupport.h"
#include "valuation/ClearData.h"
#include "valuation/StockCarrier.h"
#include "valuation/WareCalc.h"

namespace {

// THistory draws warehouses 1 to kHouses and wares 1 to kWares, and CompareFigures loops over the
// same ranges, so AddReferenceRows must create every id in them.
constexpr int kHouses = 3;
constexpr int kWares = 5;

void AddReferenceRows(TDatabase& db) {
    AddDocumentFixture(db);  // warehouses 1-2, wares 1-3
    db.Execute(QStringLiteral("insert into warehouse(Id, Name) values(3, '丙库')"));
    // Wares 4 and 5 get CostId w % 2: ware 4 gets 0, ware 5 gets 1.
    for (int w = 4; w <= kWares; ++w)
        db.Execute(QStringLiteral("insert into ware(Id, Code, Name, CostId) values(%1, 'W%1', "
                                  "'ware %1', %2)")
                       .arg(w)
                       .arg(w % 2));
}

QString Describe(const TStockSum& s) {
    // Quantity and fund at 17 significant digits, enough to show a difference the exact !=
    // comparison in CompareFigures catches.
    return QStringLiteral("%1/%2/%3").arg(s.Qty, 0, 'g', 17).arg(s.Fund, 0, 'g', 17).arg(s.Price);
}

// The pairs an open calculation has rows of.
QSet<QPair<int, int>> Pairs(TWareCalc& calc) {
    // A set, so two calculations can be compared by the pairs they list whatever their row order.
    QSet<QPair<int, int>> pairs;
    for (int v = 0; v < calc.RecordCount(); ++v)
        pairs.insert({int(calc.HouseIdFld->IntegerAt(v)), int(calc.WareIdFld->IntegerAt(v))});
    return pairs;
}

// Every figure of the running balance against the statements over the documents alone, up to
// the bound (invalid: none); the first difference, or empty.
QString CompareFigures(TDatabase& db, const QDate& bound, int house, int ware) {
    // kept reads the running balance and documents is switched to the documents alone, so each
    // pair of Sum calls compares the two sources over the same bound.
    TWareCalc kept(&db);
    TWareCalc documents(&db);
    documents.UseDocumentsOnly(true);
    const QString at = bound.isValid() ? bound.toString(Qt::ISODate) : QStringLiteral("today");
    // Empty when quantity, fund and price are all exactly equal; otherwise a message naming the
    // view, the bound and both figures.
    auto differ = [&](const QString& what, const TStockSum& a, const TStockSum& b) {
        return a.Qty != b.Qty || a.Fund != b.Fund || a.Price != b.Price
                   ? QStringLiteral("%1 up to %2: balance %3, documents %4")
                         .arg(what, at, Describe(a), Describe(b))
                   : QString();
    };
    QString d;
    // A negative result from OpenEveryHouse is taken as a read failure.
    if (kept.OpenEveryHouse(bound) < 0 || documents.OpenEveryHouse(bound) < 0)
        return QStringLiteral("every warehouse could not be read");
    // The loops stop at the first difference because d.isEmpty() is part of each condition.
    for (int h = 1; h <= kHouses && d.isEmpty(); ++h)
        for (int w = 1; w <= kWares && d.isEmpty(); ++w)
            d = differ(QStringLiteral("pair %1/%2").arg(h).arg(w), kept.SumHouseWare(h, w),
                       documents.SumHouseWare(h, w));
    if (!d.isEmpty())
        return d;
    kept.OpenAll(bound);
    documents.OpenAll(bound);
    for (int w = 1; w <= kWares && d.isEmpty(); ++w)
        d = differ(QStringLiteral("all warehouses, ware %1").arg(w), kept.SumWare(w),
                   documents.SumWare(w));
    if (!d.isEmpty())
        return d;
    kept.OpenHouse(house, bound);
    documents.OpenHouse(house, bound);
    // The warehouse view must list the same pairs both ways before its sums are compared ware by
    // ware.
    if (Pairs(kept) != Pairs(documents))
        return QStringLiteral("warehouse %1 up to %2: other wares").arg(house).arg(at);
    for (int w = 1; w <= kWares && d.isEmpty(); ++w)
        d = differ(QStringLiteral("warehouse %1, ware %2").arg(house).arg(w), kept.SumWare(w),
                   documents.SumWare(w));
    if (!d.isEmpty())
        return d;
    // Only without a bound, since the wares view is opened with no date. The second ware, ware %
    // kWares + 1, always differs from the first: ware 5 pairs with ware 1.
    if (!bound.isValid()) {
        // The wares of a document in its warehouse, as the negative-stock check reads them.
        kept.OpenHouseWares(house, {ware, ware % kWares + 1});
        // documents is still open on the whole warehouse here, so its SumWare gives that
        // warehouse's figure for the ware.
        for (int w : {ware, ware % kWares + 1})
            if (d.isEmpty())
                d = differ(QStringLiteral("wares of warehouse %1, ware %2").arg(house).arg(w),
                           kept.SumHouseWare(house, w), documents.SumWare(w));
        if (!d.isEmpty())
            return d;
    }
    // Then one ware compared warehouse by warehouse, and last a single pair.
    kept.OpenWare(ware, bound);
    documents.OpenWare(ware, bound);
    for (int h = 1; h <= kHouses && d.isEmpty(); ++h)
        d = differ(QStringLiteral("ware %1 in warehouse %2").arg(ware).arg(h), kept.SumHouse(h),
                   documents.SumHouse(h));
    if (!d.isEmpty())
        return d;
    kept.OpenHouseWare(house, ware, bound);
    documents.OpenHouseWare(house, ware, bound);
    return differ(QStringLiteral("one pair %1/%2").arg(house).arg(ware),
                  kept.SumHouseWare(house, ware), documents.SumHouseWare(house, ware));
}

QString CheckText(TDatabase& db) {
    // Only the first difference is formatted; an empty string means Check found none.
    const QList<StockBalance::TDifference> differences = StockBalance::Check(db);
    if (differences.isEmpty())
        return QString();
    const StockBalance::TDifference& d = differences.first();
    return QStringLiteral("check: pair %1/%2 stored %3/%4 (%5 lines), documents %6/%7 (%8 lines)")
        .arg(d.HouseId)
        .arg(d.WareId)
        .arg(d.StoredQty)
        .arg(d.StoredFund)
        .arg(d.StoredLines)
        .arg(d.Qty)
        .arg(d.Fund)
        .arg(d.Lines);
}

// Random document histories written through the document writer.
class THistory {
public:
    // A given seed always yields the same sequence of steps, so a failure can be replayed.
    THistory(TDatabase& db, quint32 seed) : db_(db), rng_(seed) {}

    // QRandomGenerator::bounded(n) returns 0 to n-1, hence the +1 for an inclusive range:
    // Between(1, 3) yields 1, 2 or 3.
    int Between(int low, int high) { return low + int(rng_.bounded(high - low + 1)); }
    // 2024 has 366 days, so this spans 2024-01-01 to 2024-12-31; the bounds 2023-12-31 and
    // 2025-06-01 used by the test lie before and after every document.
    QDate Date() { return QDate(2024, 1, 1).addDays(Between(0, 365)); }

    // One random operation; what it did, for the failure message.
    QString Step() {
        // Rolls 0-44 add, 45-71 edit, 72-94 remove and 95-99 carry over; with no recorded document
        // the step always adds.
        const int roll = Between(0, 99);
        if (roll < 45 || docs_.isEmpty())
            return Add();
        if (roll < 72)
            return Edit();
        if (roll < 95)
            return Remove();
        return CarryOver();
    }

    QString Add() {
        // The kind number 0 to 3 stored with each document selects the bill class again in Edit
        // and Remove.
        switch (Between(0, 3)) {
            case 0: {
                RPutin r;
                r.HouseId = House();
                // One stock-in or stock-out in five gets sign -1.
                r.SignId = Between(0, 4) == 0 ? -1 : 1;
                r.TypeId = 1;
                return Save<TPutinBill2>(0, r);
            }
            case 1: {
                RTakeout r;
                r.HouseId = House();
                r.SignId = Between(0, 4) == 0 ? -1 : 1;
                r.TypeId = 1;
                return Save<TTakeoutBill2>(1, r);
            }
            case 2: {
                RMove r;
                const int out = House();
                r.OutId = out;
                // Target is the next warehouse round the ring, 3 going to 1, so a move never has
                // the same warehouse on both sides.
                r.InId = out % kHouses + 1;
                return Save<TMoveBill2>(2, r);
            }
            default: {
                RRegulate r;
                r.HouseId = House();
                return Save<TRegulateBill2>(3, r);
            }
        }
    }

    QString Edit() {
        // Documents removed by a carry-over stay in docs_; Change then reports them gone instead
        // of failing.
        const auto [kind, id] = docs_[Between(0, int(docs_.size()) - 1)];
        switch (kind) {
            case 0:
                return Change<TPutinBill2>(id);
            case 1:
                return Change<TTakeoutBill2>(id);
            case 2:
                return Change<TMoveBill2>(id);
            default:
                return Change<TRegulateBill2>(id);
        }
    }

    QString Remove() {
        const int at = Between(0, int(docs_.size()) - 1);
        const auto [kind, id] = docs_[at];
        // Dropped from docs_ before deleting, so the same document is not picked again by a later
        // step.
        docs_.removeAt(at);
        switch (kind) {
            case 0:
                return Delete<TPutinBill2>(id);
            case 1:
                return Delete<TTakeoutBill2>(id);
            case 2:
                return Delete<TMoveBill2>(id);
            default:
                return Delete<TRegulateBill2>(id);
        }
    }

    QString CarryOver() {
        // A refusal is only reported in the returned text, so it does not fail the history.
        const QDate date = Date();
        TStockCarrier carrier(&db_);
        const bool done = carrier.Carry(date);
        return QStringLiteral("carry-over to %1 (%2)")
            .arg(date.toString(Qt::ISODate),
                 done ? QStringLiteral("done") : QStringLiteral("refused"));
    }

private:
    int House() { return Between(1, kHouses); }

    template <class Line>
    Line NewLine(bool signedQty) {
        Line l;
        l.WareId = Between(1, kWares);
        // Quantity 1 to 40, with one chance in four of an added fraction from 0.01 to 0.99.
        double qty = Between(1, 40) + (Between(0, 3) == 0 ? Between(1, 99) / 100.0 : 0);
        // Only callers asking for signed quantities get negative lines, one chance in three.
        if (signedQty && Between(0, 2) == 0)
            qty = -qty;
        const double price = Between(1, 5000) / 100.0;
        l.Qty = qty;
        l.Price = price;
        // Fund rounded to cents, e.g. qty 7 at price 0.25 gives 1.75.
        l.Fund = std::round(qty * price * 100) / 100;
        return l;
    }

    template <class Bill>
    QString Save(int kind, typename Bill::Record& r) {
        using Line = typename Bill::Line;
        r.BizDate = Date();
        r.Billman = QStringLiteral("sa");
        const int lines = Between(1, 4);
        for (int i = 0; i < lines; ++i)
            r.Lines << NewLine<Line>(kind == 3);
        QString msg;
        // On success r.Id holds the saved document's id, which is recorded for later edits and
        // removals.
        if (!Bill::Save(r, msg, {}, nullptr, db_))
            return QStringLiteral("FAILED save: ") + msg;
        docs_.append({kind, r.Id});
        return QStringLiteral("new document %1/%2 of %3 lines dated %4")
            .arg(kind)
            .arg(r.Id)
            .arg(lines)
            .arg(r.BizDate.toDate().toString(Qt::ISODate));
    }

    template <class Bill>
    QString Change(qint64 id) {
        using Line = typename Bill::Line;
        typename Bill::Record r;
        r.Id = id;
        // A failed Load is reported as the document being gone, not as a failure of the history.
        if (!Bill::Load(r, db_))
            return QStringLiteral("document %1 gone (carried over)").arg(id);
        QStringList did;
        if (!r.Lines.isEmpty()) {
            Line& l = r.Lines[Between(0, int(r.Lines.size()) - 1)];
            // One random line grows by 1 to 9 and its fund is recomputed at the same price,
            // rounded to cents.
            l.Qty = l.Qty.toDouble() + Between(1, 9);
            l.Fund = std::round(l.Qty.toDouble() * l.Price.toDouble() * 100) / 100;
            did << QStringLiteral("line changed");
        }
        // A line is dropped one time in three, and only from a document with at least two lines.
        if (r.Lines.size() > 1 && Between(0, 2) == 0) {
            r.Lines.removeAt(Between(0, int(r.Lines.size()) - 1));
            did << QStringLiteral("line removed");
        }
        if (Between(0, 2) == 0) {
            // Signed quantities only for regulate lines, as in Save.
            r.Lines << NewLine<Line>(std::is_same_v<Line, RRegulatedl>);
            did << QStringLiteral("line added");
        }
        if (Between(0, 3) == 0) {
            r.BizDate = Date();
            did << QStringLiteral("dated ") + r.BizDate.toDate().toString(Qt::ISODate);
        }
        QString msg;
        if (!Bill::Save(r, msg, {}, nullptr, db_))
            return QStringLiteral("FAILED edit: ") + msg;
        return QStringLiteral("document %1 edited: %2").arg(id).arg(did.join(QStringLiteral(", ")));
    }

    template <class Bill>
    QString Delete(qint64 id) {
        typename Bill::Record r;
        r.Id = id;
        QString msg;
        // A false result from Remove is reported as gone rather than as a failure.
        const bool removed = Bill::Remove(r, msg, db_);
        return QStringLiteral("document %1 %2")
            .arg(id)
            .arg(removed ? QStringLiteral("removed") : QStringLiteral("gone"));
    }

    TDatabase& db_;
    QRandomGenerator rng_;
    QList<QPair<int, qint64>> docs_;
};

// A stock-in or stock-out of wares 1 to 3 in warehouse 1, each line `qty` at `price`.
template <class Bill>
bool SaveSignedDocument(TDatabase& db, const QList<int>& wares, double qty, double price,
                        QString& msg) {
    typename Bill::Record r;
    r.BizDate = QDate(2024, 5, 1);
    r.HouseId = 1;
    r.SignId = 1;
    r.TypeId = 1;
    r.Billman = QStringLiteral("sa");
    for (int w : wares) {
        typename Bill::Line l;
        l.WareId = w;
        l.Qty = qty;
        l.Price = price;
        // Fund is qty × price unrounded: 4 at 1.25 gives 5, 1.5 at 2 gives 3.
        l.Fund = qty * price;
        r.Lines << l;
    }
    return Bill::Save(r, msg, {}, nullptr, db);
}

// Saves documents of the same wares in the same warehouse through its own connection.
class SaverThread : public QThread {
public:
    SaverThread(QString connection, bool stockOut) : connection_(connection), out_(stockOut) {}
    QString Error;

protected:
    void run() override {
        // Each thread opens its own connection to the same database, under a name that differs
        // between the two writers.
        TDatabase db(QStringLiteral("t_balance_saver%1").arg(out_ ? 2 : 1));
        if (!db.TryConnect(connection_, &Error))
            return;
        try {
            // The two writers list the wares in opposite orders.
            const QList<int> wares = out_ ? QList<int>{3, 2, 1} : QList<int>{1, 2, 3};
            // Twelve documents per writer, each with one line per ware; the first failed save
            // stops the thread with its message in Error.
            for (int i = 0; i < 12; ++i) {
                QString msg;
                const bool saved = out_ ? SaveSignedDocument<TTakeoutBill2>(db, wares, 1.5, 2, msg)
                                        : SaveSignedDocument<TPutinBill2>(db, wares, 4, 1.25, msg);
                if (!saved) {
                    Error = msg;
                    return;
                }
            }
        } catch (const EDatabaseError& e) {
            Error = e.Message();
        }
    }

private:
    QString connection_;
    bool out_;
};

}  // namespace

// The running stock balance against the statements over the documents: after every step of a
// random history, under concurrent writers, and through carry-over, clearing and upgrade.
class StockBalanceTest : public QObject {
    Q_OBJECT
private slots:
    void init();
    void cleanup();
    void randomHistoryGivesTheDocumentsFigures();
    void concurrentWritersOfTheSameWares();
    void carryOverAndClearingKeepTheBalance();
    void upgradeBuildsTheBalanceFromTheDocuments();
    void balanceRowsCountAsDocumentsOnAServerOnly();

private:
    std::unique_ptr<TDatabase> db_;
    std::unique_ptr<PromptRecorder> prompts_;
};

void StockBalanceTest::init() {
    db_ = std::make_unique<TDatabase>(QStringLiteral("t_stockbalance"));
    QVERIFY(OpenFreshTestDatabase(*db_));
    AddReferenceRows(*db_);
    LogInAs(QStringLiteral("sa"));
    prompts_ = std::make_unique<PromptRecorder>();
    SetNumberFormats(4, 4);  // figures compared to four decimals of quantity and price
}

void StockBalanceTest::cleanup() {
    // Undoes the number formats set in init before the database is dropped.
    SetNumberFormats(0, 0);
    prompts_.reset();
    db_.reset();
    AppOperator().Clear();
}

void StockBalanceTest::randomHistoryGivesTheDocumentsFigures() {
    // LUMORA_STOCK_SEED replays another history; otherwise the fixed seed keeps runs repeatable.
    const quint32 seed = qEnvironmentVariableIsSet("LUMORA_STOCK_SEED")
                             ? quint32(qEnvironmentVariableIntValue("LUMORA_STOCK_SEED"))
                             : 20241213u;
    THistory history(*db_, seed);
    const int steps = 250;
    for (int step = 1; step <= steps; ++step) {
        const QString did = history.Step();
        QVERIFY2(!did.startsWith(QLatin1String("FAILED")),
                 qPrintable(QStringLiteral("seed %1, step %2: %3").arg(seed).arg(step).arg(did)));
        // Drawn from the history's generator, so the checked pair is also part of the seeded
        // sequence.
        const int house = history.Between(1, kHouses);
        const int ware = history.Between(1, kWares);
        // No bound, one amid the documents, one before and one after all of them.
        for (const QDate& bound :
             {QDate(), history.Date(), QDate(2023, 12, 31), QDate(2025, 6, 1)}) {
            const QString d = CompareFigures(*db_, bound, house, ware);
            QVERIFY2(d.isEmpty(), qPrintable(QStringLiteral("seed %1 (LUMORA_STOCK_SEED), step "
                                                            "%2 after %3: %4")
                                                 .arg(seed)
                                                 .arg(step)
                                                 .arg(did, d)));
        }
        const QString check = CheckText(*db_);
        QVERIFY2(check.isEmpty(), qPrintable(QStringLiteral("seed %1, step %2 after %3: %4")
                                                 .arg(seed)
                                                 .arg(step)
                                                 .arg(did, check)));
    }
}

void StockBalanceTest::concurrentWritersOfTheSameWares() {
    SaverThread in(db_->ConnectionString(), false);
    SaverThread out(db_->ConnectionString(), true);
    in.start();
    out.start();
    // Two minutes per writer; a writer stuck waiting on the other fails here.
    QVERIFY(in.wait(120000));
    QVERIFY(out.wait(120000));
    QVERIFY2(in.Error.isEmpty(), qPrintable(in.Error));
    QVERIFY2(out.Error.isEmpty(), qPrintable(out.Error));
    QCOMPARE(CheckText(*db_), QString());
    TWareCalc calc(db_.get());
    QVERIFY(calc.OpenHouseWare(1, 2) >= 0);
    const TStockSum s = calc.SumHouseWare(1, 2);
    // Each of 12 stock-ins adds 4 and each of 12 stock-outs removes 1.5: 48 - 18 = 30; funds 12 ×
    // 5 - 12 × 3 = 24.
    QCOMPARE(s.Qty, 12 * 4 - 12 * 1.5);
    QCOMPARE(s.Fund, 12 * 5.0 - 12 * 3.0);
}

void StockBalanceTest::carryOverAndClearingKeepTheBalance() {
    THistory history(*db_, 7);
    for (int i = 0; i < 40; ++i)
        QVERIFY(!history.Add().startsWith(QLatin1String("FAILED")));
    TStockCarrier carrier(db_.get());
    // Mid-year carry date, so the 40 random documents dated across 2024 fall on both sides of it.
    QVERIFY2(carrier.Carry(QDate(2024, 6, 30)), qPrintable(carrier.Message()));
    QVERIFY(CountOf(*db_, QStringLiteral("select count(*) from carrydl")) > 0);
    QCOMPARE(CheckText(*db_), QString());
    // No bound, one after the carry date, and the day after it.
    for (const QDate& bound : {QDate(), QDate(2024, 9, 1), QDate(2024, 7, 1)})
        QCOMPARE(CompareFigures(*db_, bound, 1, 1), QString());

    ClearData(*db_, TClearScope::Documents);
    // Clearing documents must leave no balance rows, and Check must then find no difference.
    QCOMPARE(CountOf(*db_, QStringLiteral("select count(*) from stockbalance")), 0);
    QCOMPARE(CheckText(*db_), QString());
}

void StockBalanceTest::upgradeBuildsTheBalanceFromTheDocuments() {
    THistory history(*db_, 11);
    for (int i = 0; i < 30; ++i)
        QVERIFY(!history.Add().startsWith(QLatin1String("FAILED")));
    const qint64 pairs = CountOf(*db_, QStringLiteral("select count(*) from stockbalance"));
    QVERIFY(pairs > 0);
    // MakeEarlierSchema turns the database back to schema 3; UpgradeSchema must report Upgraded
    // and leave as many balance rows as were counted before.
    MakeEarlierSchema(*db_, 3);
    QCOMPARE(UpgradeSchema(*db_).Outcome, TSchemaUpgrade::Upgraded);
    QCOMPARE(CountOf(*db_, QStringLiteral("select count(*) from stockbalance")), pairs);
    QCOMPARE(CheckText(*db_), QString());
    QCOMPARE(CompareFigures(*db_, QDate(), 2, 3), QString());
}

// Whether a past date's stock reads the balance less the later lines or the documents up to
// the date depends on what the balance rows cost: sent one by one from a server, about a
// line each; in process next to nothing.
void StockBalanceTest::balanceRowsCountAsDocumentsOnAServerOnly() {
    THistory history(*db_, 5);
    for (int i = 0; i < 30; ++i)
        QVERIFY(!history.Add().startsWith(QLatin1String("FAILED")));
    if (!db_->IsServer()) {
        // In process, balance rows are counted as costing nothing.
        QCOMPARE(StockBalance::RowsAsDocuments(*db_), qint64(0));
        return;
    }
    db_->Execute(QStringLiteral("analyze"));
    const double pairs = CountOf(*db_, QStringLiteral("select count(*) from stockbalance"));
    double documents = 0, lines = 0;
    for (const char* kind : {"putin", "takeout", "move", "regulate"}) {
        documents += CountOf(*db_, QStringLiteral("select count(*) from %1").arg(kind));
        lines += CountOf(*db_, QStringLiteral("select count(*) from %1dl").arg(kind));
    }
    QVERIFY(pairs > 0 && lines > 0);
    // Balance rows priced at a line each, counted in documents by the average lines per document:
    // 12 pairs, 30 documents and 75 lines give ceil(4.8) = 5.
    QCOMPARE(StockBalance::RowsAsDocuments(*db_), qint64(std::ceil(pairs * documents / lines)));
}

LUMORA_TEST_MAIN(StockBalanceTest)
#include "db_stockbalance.moc"
