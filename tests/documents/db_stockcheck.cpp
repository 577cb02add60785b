/*
 * Tests the negative-stock check that runs inside saves of stock-in, stock-out, transfer and count
 * documents. Each test function gets a fresh database from init, holding 5 of ware 1 and 20 of
 * ware 2 in warehouse 1. init also installs a shortage handler that records the rows shown,
 * whether a transaction was open and whether going on was allowed, then answers from a queue.
 * AppSettings().NegativeStockControl selects the mode: 0 skips the check, 1 asks, 2 refuses. Some
 * tests open a second connection that saves while the question is shown, proving the question is
 * asked with nothing locked.
 */
#include <QtTest/QTest>
#include <functional>

#include "data/AppSettings.h"
#include "documents/DocumentFixture.h"
#include "documents/StockCheck.h"
#include "support/TestSupport.h"
#include "valuation/uWareStockSet.h"

namespace {

// Usable for any line type that has these fields. The ware code is A001 for ware 1 and A002 for
// anything else. The fund is qty times price, with the price defaulting to 1.
template <class Line>
Line LineOf(qint64 wareId, double qty, double price = 1) {
    Line l;
    l.WareId = wareId;
    l.WareCode = wareId == 1 ? QStringLiteral("A001") : QStringLiteral("A002");
    l.Qty = qty;
    l.Price = price;
    l.Fund = qty * price;
    return l;
}

// Dated 3-1, before the stock-outs of 3-2. A sign of -1 makes a reversed stock-in, which takes
// stock away. The billman is the logged-in operator, so the log-in must come first.
RPutin PutinOf(int house, int sign, QList<RPutindl> lines) {
    RPutin r;
    r.BizDate = QDate(2026, 3, 1);
    r.HouseId = house;
    r.SignId = sign;
    r.Billman = AppOperator().LoginId;
    r.Lines = lines;
    return r;
}

// Always sign 1 and client 1, dated 3-2.
RTakeout TakeoutOf(int house, QList<RTakeoutdl> lines) {
    RTakeout r;
    r.BizDate = QDate(2026, 3, 2);
    r.HouseId = house;
    r.SignId = 1;
    r.ClientId = 1;
    r.Billman = AppOperator().LoginId;
    r.Lines = lines;
    return r;
}

// One row seen by the handler: the ware's code and the stock it would be left with.
struct Shortage {
    QString WareCode;
    double Stock;
};

// A short document of each kind: ware 1 (5 in warehouse 1) brought to -3.
template <class Bill>
typename Bill::Record ShortBill();

// A reversed stock-in of 8 against 5 in stock: 5 - 8 = -3.
template <>
RPutin ShortBill<TPutinBill2>() {
    return PutinOf(1, -1, {LineOf<RPutindl>(1, 8)});
}

template <>
RTakeout ShortBill<TTakeoutBill2>() {
    return TakeoutOf(1, {LineOf<RTakeoutdl>(1, 8)});
}

// From warehouse 1 to warehouse 2. Only the issuing warehouse drops to -3.
template <>
RMove ShortBill<TMoveBill2>() {
    RMove m;
    m.BizDate = QDate(2026, 3, 3);
    m.OutId = 1;
    m.InId = 2;
    m.Billman = AppOperator().LoginId;
    m.Lines = {LineOf<RMovedl>(1, 8)};
    return m;
}

// Book 5 and counted -3 give a change of -8, so 5 - 8 = -3.
template <>
RRegulate ShortBill<TRegulateBill2>() {
    RRegulate r;
    r.BizDate = QDate(2026, 3, 4);
    r.HouseId = 1;
    r.Billman = AppOperator().LoginId;
    RRegulatedl l = LineOf<RRegulatedl>(1, -8);
    l.BookQty = 5;
    l.ReguQty = -3;
    r.Lines = {l};
    return r;
}

// A second workstation on the test's database that gives up after a short wait for a lock
// (a lock held across a question would otherwise hang the test).
bool ConnectOther(TDatabase& other, TDatabase& db) {
    QString error;
    // The same connection string reaches the same database. A failed connection is reported and
    // the caller's QVERIFY fails.
    if (!other.TryConnect(db.ConnectionString(), &error)) {
        qWarning("%s", qPrintable(error));
        return false;
    }
    // Either command sets a two-second wait for a lock, so a held lock turns into an error instead
    // of a hang.
    other.Execute(other.IsServer() ? QStringLiteral("set lock_timeout = '2s'")
                                   : QStringLiteral("PRAGMA busy_timeout=2000"));
    return true;
}

// Saves with StockCheck as the check callback. The lambda captures a pointer, so the check runs on
// the database given here, which may be the second connection.
template <class Bill>
bool SaveChecked(typename Bill::Record& r, TDatabase& db) {
    QString msg;
    TDatabase* d = &db;
    return Bill::Save(
        r, msg, [d](QObject* o, const typename Bill::Record& b) { return StockCheck(o, b, *d); },
        nullptr, db);
}

}  // namespace

class StockCheckTest : public QObject {
    Q_OBJECT
private slots:
    void init();
    void cleanup();
    void takeoutByControl_data();
    void takeoutByControl();
    void refusedUpdateKeepsStoredLines();
    void listsWareStillNegativeAfterStockIn();
    void onlyShortWaresListedOncePerLine();
    void transferChecksIssuingWarehouse_data();
    void transferChecksIssuingWarehouse();
    void countLossChecked();
    void askedWithNothingLockedPerKind_data();
    void askedWithNothingLockedPerKind();
    void shortageChangedWhileAsked_data();
    void shortageChangedWhileAsked();

private:
    // Replaced in init for every test function and every data row.
    TDatabase* db_ = nullptr;
    // Each showing appends every row the handler was given.
    QList<Shortage> shown_;
    QList<bool> answers_;        // the person's answers, first to last; yes when none left
    QList<bool> inTransaction_;  // whether the save's transaction was open at each showing
    QList<bool> mayGoOn_;
    // Run from inside the handler at most once, because the handler clears it before calling it.
    std::function<void()> whileShown_;  // what another workstation does meanwhile
};

// A fresh database per test function and per row, since the tests save documents and rely on the
// starting stock.
void StockCheckTest::init() {
    db_ = new TDatabase(QStringLiteral("t_stockcheck"));
    QVERIFY(OpenFreshTestDatabase(*db_));
    AddDocumentFixture(*db_);
    LogInAs(QStringLiteral("sa"));
    shown_.clear();
    answers_.clear();
    inTransaction_.clear();
    mayGoOn_.clear();
    whileShown_ = nullptr;
    // Records what is shown, runs the "meanwhile" action if one is set, then returns the next
    // answer.
    SetStockShortageHandler([this](QObject*, TuWareStockSet& set, bool mayGoOn) {
        for (int v = 0; v < set.RecordCount(); ++v)
            shown_ << Shortage{set.WareCodeFld->StringAt(v), set.StockQtyFld->FloatAt(v)};
        inTransaction_ << db_->InTransaction();
        mayGoOn_ << mayGoOn;
        if (whileShown_) {
            // Copied and cleared before the call, so a second showing during the same save does
            // not repeat the other workstation's save.
            const std::function<void()> meanwhile = whileShown_;
            whileShown_ = nullptr;
            meanwhile();
        }
        // Answers are taken in order. With none left the answer is yes.
        return answers_.isEmpty() ? true : answers_.takeFirst();
    });
    // Ware 1 has 5 in warehouse 1, ware 2 has 20.
    RPutin in = PutinOf(1, 1, {LineOf<RPutindl>(1, 5), LineOf<RPutindl>(2, 20)});
    // The control is 0 during the stock fixture's own save, so that save is not checked.
    AppSettings().NegativeStockControl = 0;
    QString msg;
    QVERIFY(TPutinBill2::Save(in, msg, {}, nullptr, *db_));
}

// Removes the handler and resets the control, so no test inherits another's settings.
void StockCheckTest::cleanup() {
    SetStockShortageHandler({});
    AppSettings().NegativeStockControl = 0;
    delete db_;
    db_ = nullptr;
}

void StockCheckTest::takeoutByControl_data() {
    QTest::addColumn<int>("control");
    QTest::addColumn<bool>("answer");  // the person's choice in the dialog
    QTest::addColumn<bool>("saved");
    QTest::addColumn<bool>("shown");
    QTest::newRow("not checked") << 0 << true << true << false;
    QTest::newRow("warn, saved anyway") << 1 << true << true << true;
    QTest::newRow("warn, cancelled") << 1 << false << false << true;
    // In refuse mode the answer is ignored: the row is shown, and the document is not saved.
    QTest::newRow("refuse") << 2 << true << false << true;
}

void StockCheckTest::takeoutByControl() {
    QFETCH(int, control);
    QFETCH(bool, answer);
    QFETCH(bool, saved);
    QFETCH(bool, shown);
    AppSettings().NegativeStockControl = control;
    answers_ = {answer};
    RTakeout out = TakeoutOf(1, {LineOf<RTakeoutdl>(1, 8)});
    QString msg;
    TDatabase* db = db_;
    // The check callback's verdict decides whether Save succeeds.
    QCOMPARE(TTakeoutBill2::Save(
                 out, msg, [db](QObject* o, const RTakeout& b) { return StockCheck(o, b, *db); },
                 nullptr, *db_),
             saved);
    // Neither a cancel nor a refusal is reported as an error message.
    QVERIFY(msg.isEmpty());
    // Nothing partial is left: neither the header nor the line is stored when the save fails.
    // init's fixture is a stock-in, so takeout starts empty.
    QCOMPARE(CountOf(*db_, QStringLiteral("select count(*) from takeout")), saved ? 1 : 0);
    QCOMPARE(CountOf(*db_, QStringLiteral("select count(*) from takeoutdl")), saved ? 1 : 0);
    QCOMPARE(shown_.size(), shown ? 1 : 0);
    if (shown) {
        QCOMPARE(shown_[0].WareCode, QStringLiteral("A001"));
        QCOMPARE(shown_[0].Stock, -3.0);
        // Going on is allowed only in warn mode (control 1).
        QCOMPARE(mayGoOn_, QList<bool>{control == 1});
    }
    // In every case, the transaction is closed when Save returns.
    QVERIFY(!db_->InTransaction());
}

void StockCheckTest::refusedUpdateKeepsStoredLines() {
    // Saved unchecked: ware 1 drops from 5 to 3.
    RTakeout out = TakeoutOf(1, {LineOf<RTakeoutdl>(1, 2)});
    QString msg;
    QVERIFY(TTakeoutBill2::Save(out, msg, {}, nullptr, *db_));
    AppSettings().NegativeStockControl = 2;
    out.Lines[0].Qty = 9;
    out.Lines << LineOf<RTakeoutdl>(2, 1);
    TDatabase* db = db_;
    QVERIFY(!TTakeoutBill2::Save(
        out, msg, [db](QObject* o, const RTakeout& b) { return StockCheck(o, b, *db); }, nullptr,
        *db_));
    QCOMPARE(shown_.size(), 1);
    // 5 - 9 = -4: the stored line of 2 is replaced, not added again. Ware 2 (20 - 1) is not
    // listed.
    QCOMPARE(shown_[0].Stock, -4.0);
    RTakeout stored;
    stored.Id = out.Id;
    QVERIFY(TTakeoutBill2::Load(stored, *db_));
    QCOMPARE(stored.Lines.size(), 1);
    // The refused update leaves the stored document as it was, with one line of 2.
    QCOMPARE(stored.Lines[0].Qty.toDouble(), 2.0);
}

void StockCheckTest::listsWareStillNegativeAfterStockIn() {
    // Stock of ware 1 brought to -2, then a stock-in of 1 leaves -1: still listed.
    RTakeout out = TakeoutOf(1, {LineOf<RTakeoutdl>(1, 7)});
    // Saved unchecked, leaving ware 1 at 5 - 7 = -2.
    QString msg;
    QVERIFY(TTakeoutBill2::Save(out, msg, {}, nullptr, *db_));
    AppSettings().NegativeStockControl = 1;
    RPutin in = PutinOf(1, 1, {LineOf<RPutindl>(1, 1)});
    TDatabase* db = db_;
    QVERIFY(TPutinBill2::Save(
        in, msg, [db](QObject* o, const RPutin& b) { return StockCheck(o, b, *db); }, nullptr,
        *db_));
    QCOMPARE(shown_.size(), 1);
    // A stock-in of 1 leaves -2 + 1 = -1, which is still a shortage, so the ware is listed.
    QCOMPARE(shown_[0].Stock, -1.0);
    // A reversed stock-in takes stock away.
    shown_.clear();
    // A reversed stock-in of 25 of ware 2 against 20 leaves -5.
    RPutin back = PutinOf(1, -1, {LineOf<RPutindl>(2, 25)});
    QVERIFY(TPutinBill2::Save(
        back, msg, [db](QObject* o, const RPutin& b) { return StockCheck(o, b, *db); }, nullptr,
        *db_));
    QCOMPARE(shown_.size(), 1);
    QCOMPARE(shown_[0].WareCode, QStringLiteral("A002"));
    QCOMPARE(shown_[0].Stock, -5.0);
}

void StockCheckTest::onlyShortWaresListedOncePerLine() {
    AppSettings().NegativeStockControl = 1;
    // Two ware-1 lines of 4 add up to 8, so 5 - 8 = -3. Ware 2 keeps 17.
    RTakeout out = TakeoutOf(
        1, {LineOf<RTakeoutdl>(1, 4), LineOf<RTakeoutdl>(2, 3), LineOf<RTakeoutdl>(1, 4)});
    QString msg;
    TDatabase* db = db_;
    QVERIFY(TTakeoutBill2::Save(
        out, msg, [db](QObject* o, const RTakeout& b) { return StockCheck(o, b, *db); }, nullptr,
        *db_));
    QCOMPARE(shown_.size(), 2);  // ware 1 on two lines, ware 2 still has 17
    for (const Shortage& s : shown_) {
        QCOMPARE(s.WareCode, QStringLiteral("A001"));
        QCOMPARE(s.Stock, -3.0);
    }
    // Another warehouse's shortage is not this document's business.
    shown_.clear();
    // Warehouse 2 holds nothing, so taking 1 of ware 2 gives -1. Warehouse 1's ware 1, already at
    // -3, is not listed.
    RTakeout other = TakeoutOf(2, {LineOf<RTakeoutdl>(2, 1)});
    QVERIFY(TTakeoutBill2::Save(
        other, msg, [db](QObject* o, const RTakeout& b) { return StockCheck(o, b, *db); }, nullptr,
        *db_));
    QCOMPARE(shown_.size(), 1);
    QCOMPARE(shown_[0].Stock, -1.0);
}

void StockCheckTest::transferChecksIssuingWarehouse_data() {
    QTest::addColumn<int>("outId");
    QTest::addColumn<int>("inId");
    QTest::addColumn<double>("qty");
    QTest::addColumn<bool>("saved");
    QTest::addColumn<double>("shownStock");  // 0 = nothing shown
    // Moving 5 of 5 leaves 0, which passes. Moving 6 leaves -1. Moving from the empty warehouse 2
    // gives -1. Moving within one warehouse nets to nothing.
    QTest::newRow("within stock") << 1 << 2 << 5.0 << true << 0.0;
    QTest::newRow("beyond stock") << 1 << 2 << 6.0 << false << -1.0;
    QTest::newRow("from the empty warehouse") << 2 << 1 << 1.0 << false << -1.0;
    QTest::newRow("same warehouse changes nothing") << 1 << 1 << 6.0 << true << 0.0;
}

void StockCheckTest::transferChecksIssuingWarehouse() {
    QFETCH(int, outId);
    QFETCH(int, inId);
    QFETCH(double, qty);
    QFETCH(bool, saved);
    QFETCH(double, shownStock);
    // Refuse mode, so any row shown also means not saved.
    AppSettings().NegativeStockControl = 2;
    RMove m;
    m.BizDate = QDate(2026, 3, 3);
    m.OutId = outId;
    m.InId = inId;
    m.Billman = AppOperator().LoginId;
    m.Lines = {LineOf<RMovedl>(1, qty)};
    QString msg;
    TDatabase* db = db_;
    QCOMPARE(TMoveBill2::Save(
                 m, msg, [db](QObject* o, const RMove& b) { return StockCheck(o, b, *db); },
                 nullptr, *db_),
             saved);
    QCOMPARE(shown_.size(), shownStock == 0 ? 0 : 1);
    if (shownStock != 0)
        QCOMPARE(shown_[0].Stock, shownStock);
}

void StockCheckTest::countLossChecked() {
    AppSettings().NegativeStockControl = 2;
    RRegulate r;
    r.BizDate = QDate(2026, 3, 4);
    r.HouseId = 1;
    r.Billman = AppOperator().LoginId;
    // Book 5 with a change of -6 at 3 leaves 5 - 6 = -1.
    RRegulatedl l = LineOf<RRegulatedl>(1, -6, 3);
    l.BookQty = 5;
    l.ReguQty = -1;
    r.Lines = {l};
    QString msg;
    TDatabase* db = db_;
    QVERIFY(!TRegulateBill2::Save(
        r, msg, [db](QObject* o, const RRegulate& b) { return StockCheck(o, b, *db); }, nullptr,
        *db_));
    QCOMPARE(shown_.size(), 1);
    QCOMPARE(shown_[0].Stock, -1.0);
    // The refused count stores no header.
    QCOMPARE(CountOf(*db_, QStringLiteral("select count(*) from regulate")), 0);
}

void StockCheckTest::askedWithNothingLockedPerKind_data() {
    QTest::addColumn<QString>("table");
    QTest::addColumn<bool>("answer");
    // One row per document kind and answer. The kind is also the table name in the queries below.
    for (const char* table : {"putin", "takeout", "move", "regulate"}) {
        QTest::addRow("%s, saved anyway", table) << QString::fromLatin1(table) << true;
        QTest::addRow("%s, cancelled", table) << QString::fromLatin1(table) << false;
    }
}

// The person is asked with no transaction open: another workstation saves a document of the
// same kind while the dialog is shown, without waiting for a lock (a held lock would fail it
// after a short wait instead of hanging the test).
void StockCheckTest::askedWithNothingLockedPerKind() {
    QFETCH(QString, table);
    QFETCH(bool, answer);
    AppSettings().NegativeStockControl = 1;
    answers_ = {answer};
    // A second connection to the same database acts as the other workstation.
    TDatabase other(QStringLiteral("t_stockcheck_other"));
    QVERIFY(ConnectOther(other, *db_));
    bool otherSaved = false;
    QString otherError;
    // Runs while the question is up. If the first save still held a lock, the other save would
    // fail after two seconds with EDatabaseError, which is caught into otherError.
    whileShown_ = [&] {
        try {
            // Within stock: the other workstation's save needs no question.
            if (table == QLatin1String("putin")) {
                // Ware 3 into warehouse 2 adds stock and needs no question.
                RPutin r = PutinOf(2, 1, {LineOf<RPutindl>(3, 1)});
                otherSaved = SaveChecked<TPutinBill2>(r, other);
            } else if (table == QLatin1String("takeout")) {
                RTakeout r = TakeoutOf(1, {LineOf<RTakeoutdl>(2, 1)});
                otherSaved = SaveChecked<TTakeoutBill2>(r, other);
            } else if (table == QLatin1String("move")) {
                // Reuses the transfer header but moves 1 of ware 2, which stays within its 20.
                RMove r = ShortBill<TMoveBill2>();
                r.Lines = {LineOf<RMovedl>(2, 1)};
                otherSaved = SaveChecked<TMoveBill2>(r, other);
            } else {
                // Reuses the count header with ware 2 and a change of 1, within stock.
                RRegulate r = ShortBill<TRegulateBill2>();
                r.Lines[0].WareId = 2;
                r.Lines[0].Qty = 1;
                otherSaved = SaveChecked<TRegulateBill2>(r, other);
            }
        } catch (const EDatabaseError& e) {
            otherError = e.Message();
        }
    };
    bool saved = false;
    if (table == QLatin1String("putin")) {
        RPutin r = ShortBill<TPutinBill2>();
        saved = SaveChecked<TPutinBill2>(r, *db_);
    } else if (table == QLatin1String("takeout")) {
        RTakeout r = ShortBill<TTakeoutBill2>();
        saved = SaveChecked<TTakeoutBill2>(r, *db_);
    } else if (table == QLatin1String("move")) {
        RMove r = ShortBill<TMoveBill2>();
        saved = SaveChecked<TMoveBill2>(r, *db_);
    } else {
        RRegulate r = ShortBill<TRegulateBill2>();
        saved = SaveChecked<TRegulateBill2>(r, *db_);
    }
    QVERIFY2(otherError.isEmpty(), qPrintable(otherError));
    QVERIFY(otherSaved);
    // A single showing, made while no transaction was open.
    QCOMPARE(inTransaction_, QList<bool>{false});
    QCOMPARE(shown_.size(), 1);
    QCOMPARE(shown_[0].Stock, -3.0);
    QCOMPARE(saved, answer);
    // The other workstation's document, and this one only when the person said so. The
    // stock-in fixture is one more stock-in document.
    const qint64 before = table == QLatin1String("putin") ? 1 : 0;
    // The other workstation's document is always stored; this one is stored only after a yes.
    QCOMPARE(CountOf(*db_, QStringLiteral("select count(*) from %1").arg(table)),
             before + 1 + (answer ? 1 : 0));
    // The other document never has ware 1 and MastId > before skips the fixture, so only this
    // document's ware-1 line can count.
    QCOMPARE(CountOf(*db_, QStringLiteral("select count(*) from %1dl where WareId=1 and MastId>%2")
                               .arg(table)
                               .arg(before)),
             answer ? 1 : 0);
}

void StockCheckTest::shortageChangedWhileAsked_data() {
    QTest::addColumn<double>("meanwhileQty");  // issued (+) or received (-) by another document
    QTest::addColumn<QList<bool>>("answers");
    QTest::addColumn<QList<double>>("shownStocks");
    QTest::addColumn<bool>("saved");
    // Issuing 1 more makes -4, so the question comes again. Receiving 4 gives 9 - 8 = 1, so it
    // does not. Receiving 1 gives -2, so it does.
    QTest::newRow("unchanged: saved after one question")
        << 0.0 << QList<bool>{true} << QList<double>{-3} << true;
    QTest::newRow("grew: asked again, saved")
        << 1.0 << QList<bool>{true, true} << QList<double>{-3, -4} << true;
    QTest::newRow("grew: asked again, cancelled")
        << 1.0 << QList<bool>{true, false} << QList<double>{-3, -4} << false;
    QTest::newRow("covered meanwhile: saved without asking again")
        << -4.0 << QList<bool>{true} << QList<double>{-3} << true;
    QTest::newRow("shrank: asked again")
        << -1.0 << QList<bool>{true, true} << QList<double>{-3, -2} << true;
}

// Between the question and the second save another workstation changed the ware's stock:
// the person is asked again only when the shortage is no longer the one shown.
void StockCheckTest::shortageChangedWhileAsked() {
    QFETCH(double, meanwhileQty);
    QFETCH(QList<bool>, answers);
    QFETCH(QList<double>, shownStocks);
    QFETCH(bool, saved);
    AppSettings().NegativeStockControl = 1;
    answers_ = answers;
    TDatabase other(QStringLiteral("t_stockcheck_other"));
    QVERIFY(ConnectOther(other, *db_));
    QString otherError;
    whileShown_ = [&] {
        // Zero stands for no change in the meantime.
        if (meanwhileQty == 0)
            return;
        try {
            if (meanwhileQty > 0) {
                RTakeout t = TakeoutOf(1, {LineOf<RTakeoutdl>(1, meanwhileQty)});
                // Save puts its own message in otherError; the suffix marks a false return.
                if (!TTakeoutBill2::Save(t, otherError, {}, nullptr, other))
                    otherError += QStringLiteral(" (not saved)");
            } else {
                RPutin p = PutinOf(1, 1, {LineOf<RPutindl>(1, -meanwhileQty)});
                if (!TPutinBill2::Save(p, otherError, {}, nullptr, other))
                    otherError += QStringLiteral(" (not saved)");
            }
        } catch (const EDatabaseError& e) {
            otherError = e.Message();
        }
    };
    RTakeout out = TakeoutOf(1, {LineOf<RTakeoutdl>(1, 8)});
    // Tags this document so it can be counted apart from the other workstation's.
    out.UserCode = QStringLiteral("mine");
    QCOMPARE(SaveChecked<TTakeoutBill2>(out, *db_), saved);
    QVERIFY2(otherError.isEmpty(), qPrintable(otherError));
    QList<double> stocks;
    for (const Shortage& s : shown_)
        stocks << s.Stock;
    QCOMPARE(stocks, shownStocks);
    // Every showing, first or repeated, came with no transaction open.
    QCOMPARE(inTransaction_, QList<bool>(shownStocks.size(), false));
    QCOMPARE(CountOf(*db_, QStringLiteral("select count(*) from takeout where UserCode='mine'")),
             saved ? 1 : 0);
    if (saved) {
        // A stored document gets an Id and a 10-character code.
        QVERIFY(out.Id > 0);
        QCOMPARE(out.Code.size(), 10);
    } else {
        // A cancelled document keeps Id 0.
        QCOMPARE(out.Id, 0);
    }
}

LUMORA_TEST_MAIN(StockCheckTest)
#include "db_stockcheck.moc"
