/*
 * Checks the list, line and summary data sets for stock transfers and stock counts against one
 * database that initTestCase fills once and every case shares. Each data-driven case builds a
 * filter with Where and runs Search on a fresh set. It then compares both the returned row count
 * and the Id column, read by Ids, with the expected order, which is newest first for the header
 * lists. TMoveWareQrySet and TMoveWareSumSet are checked directly on the same three transfers, so
 * every expected quantity and fund traces back to the lines saved in initTestCase.
 */
#include <QtTest/QTest>

#include "documents/DocumentFixture.h"
#include "documents/MoveBill2.h"
#include "documents/MoveSet.h"
#include "documents/RegulateBill2.h"
#include "documents/RegulateSet.h"
#include "support/TestSupport.h"

Q_DECLARE_METATYPE(RMoveWhere)
Q_DECLARE_METATYPE(RRegulateWhere)

namespace {

// Builds a document line whose Fund is Qty times Price, so LineOf<RMovedl>(2, 1, 4) carries a Fund
// of 4 that the summary checks later add up.
template <class Line>
Line LineOf(qint64 wareId, double qty, double price, const QString& note = QString()) {
    Line l;
    l.WareId = wareId;
    l.Qty = qty;
    l.Price = price;
    l.Fund = qty * price;
    l.dlNote = note;
    return l;
}

// Reads the named integer column of every record in dataset order, so comparing the result also
// checks the order Search returned.
QList<qint64> Ids(TDataSet& set, const char* field = "Id") {
    QList<qint64> ids;
    for (int v = 0; v < set.RecordCount(); ++v)
        ids << set.FieldByName(QLatin1String(field))->IntegerAt(v);
    return ids;
}

// Returns a default filter after the lambda has set only the fields one case needs, which keeps
// each data row a single expression.
template <class W>
W Where(const std::function<void(W&)>& fill) {
    W w;
    fill(w);
    return w;
}

}  // namespace

class MoveRegulateSetsTest : public QObject {
    Q_OBJECT
private slots:
    void initTestCase();
    void cleanupTestCase();
    void moveList_data();
    void moveList();
    void moveLinesAndSummary();
    void regulateList_data();
    void regulateList();

private:
    // Created once in initTestCase and shared by every test function, so all cases see the same
    // three transfers and two counts.
    TDatabase* db_ = nullptr;
};

// Transfers: 1 from A to B (ware 1 x3, ware 2 x1 noted "急"), 2 from B to A (ware 2 x2),
// 3 from A to B (ware 3 x5). Counts: 1 in A (ware 1), 2 in B (ware 2).
void MoveRegulateSetsTest::initTestCase() {
    db_ = new TDatabase(QStringLiteral("t_moveregsets"));
    QVERIFY(OpenFreshTestDatabase(*db_));
    AddDocumentFixture(*db_);
    LogInAs(QStringLiteral("sa"));
    const QList<std::tuple<int, int, RMovedls>> moves{
        {1, 2, {LineOf<RMovedl>(1, 3, 2), LineOf<RMovedl>(2, 1, 4, QStringLiteral("急"))}},
        {2, 1, {LineOf<RMovedl>(2, 2, 4)}},
        {1, 2, {LineOf<RMovedl>(3, 5, 1)}},
    };
    // Each transfer gets the next day, so transfer n is saved on day n and gets Id n; the dates
    // case relies on this.
    int day = 1;
    QString msg;
    for (const auto& [out, in, lines] : moves) {
        RMove m;
        m.BizDate = QDate(2026, 6, day++);
        m.OutId = out;
        m.InId = in;
        m.HandmanId = 1;
        m.Billman = QStringLiteral("sa");
        m.Lines = lines;
        QVERIFY2(TMoveBill2::Save(m, msg, {}, nullptr, *db_), qPrintable(msg));
    }
    for (int house : {1, 2}) {
        RRegulate r;
        r.BizDate = QDate(2026, 6, 10 + house);
        r.HouseId = house;
        r.Billman = QStringLiteral("sa");
        // Each count's line uses the ware whose id equals the house id, so count 1 holds ware 1
        // and count 2 holds ware 2.
        RRegulatedl l = LineOf<RRegulatedl>(house, -1, 2);
        l.BookQty = 3;
        l.ReguQty = 2;
        r.Lines = {l};
        QVERIFY2(TRegulateBill2::Save(r, msg, {}, nullptr, *db_), qPrintable(msg));
    }
    // A changed count keeps its place in the list (a server writes the changed row anew).
    RRegulate first;
    first.Id = 1;
    // Loading first fills the record from the stored count, so the save that follows changes only
    // the note.
    QVERIFY(TRegulateBill2::Load(first, *db_));
    first.Note = QStringLiteral("复盘");
    QVERIFY2(TRegulateBill2::Save(first, msg, {}, nullptr, *db_), qPrintable(msg));
}

void MoveRegulateSetsTest::cleanupTestCase() {
    delete db_;
}

void MoveRegulateSetsTest::moveList_data() {
    QTest::addColumn<RMoveWhere>("where");
    QTest::addColumn<QList<qint64>>("ids");
    // A blank filter lists all three transfers, newest first.
    QTest::newRow("blank") << RMoveWhere() << QList<qint64>{3, 2, 1};
    // Transfers 1 and 3 go into house 2, while transfer 2 comes out of it.
    QTest::newRow("into B, newest first")
        << Where<RMoveWhere>([](RMoveWhere& w) { w.InHouse.Id = 2; }) << QList<qint64>{3, 1};
    QTest::newRow("out of B") << Where<RMoveWhere>([](RMoveWhere& w) { w.OutHouse.Id = 2; })
                              << QList<qint64>{2};
    // Transfer 3, which holds only ware 3, drops out of the name match.
    QTest::newRow("ware name") << Where<RMoveWhere>([](RMoveWhere& w) {
        w.WareName = QStringLiteral("螺母");
    }) << QList<qint64>{2, 1};
    QTest::newRow("line note does not restrict the list")
        << Where<RMoveWhere>([](RMoveWhere& w) { w.dlNote = QStringLiteral("急"); })
        << QList<qint64>{3, 2, 1};
    // With both bounds on day 2, only transfer 2 matches, so both bounds are inclusive.
    QTest::newRow("dates") << Where<RMoveWhere>([](RMoveWhere& w) {
        w.BeginDate = QDate(2026, 6, 2);
        w.EndDate = QDate(2026, 6, 2);
    }) << QList<qint64>{2};
    // The row cap keeps the newest transfer.
    QTest::newRow("top 1") << Where<RMoveWhere>([](RMoveWhere& w) { w.TopRecord = 1; })
                           << QList<qint64>{3};
    QTest::newRow("by id") << Where<RMoveWhere>([](RMoveWhere& w) { w.BillId = 2; })
                           << QList<qint64>{2};
}

void MoveRegulateSetsTest::moveList() {
    QFETCH(RMoveWhere, where);
    QFETCH(QList<qint64>, ids);
    TMoveSet set(db_);
    // Search returns the number of rows it fetched, which must equal the number of expected ids.
    QCOMPARE(set.Search(where), ids.size());
    QCOMPARE(Ids(set), ids);
    // Transfer 2 runs from house 2 into house 1, so when it heads the list the joined names must
    // show house 1 receiving and house 2 sending.
    if (!ids.isEmpty() && ids[0] == 2) {
        QCOMPARE(set.FieldByName(QStringLiteral("InName"))->AsString(), QStringLiteral("甲库"));
        QCOMPARE(set.FieldByName(QStringLiteral("OutName"))->AsString(), QStringLiteral("乙库"));
    }
}

void MoveRegulateSetsTest::moveLinesAndSummary() {
    TMoveWareQrySet lines(db_);
    // Four lines, in transfer then line order: wares 1 and 2 of transfer 1, ware 2 of transfer 2,
    // ware 3 of transfer 3.
    QCOMPARE(lines.Search(RMoveWhere()), 4);
    QCOMPARE(Ids(lines, "WareId"), (QList<qint64>{1, 2, 2, 3}));
    QCOMPARE(lines.FieldByName(QStringLiteral("Qty"))->FloatAt(2), 2.0);  // B to A, unsigned
    // Row 2 is transfer 2's line: 2 x 4 gives a Fund of 8, and its sending house is house 2.
    QCOMPARE(lines.FieldByName(QStringLiteral("dFund"))->FloatAt(2), 8.0);
    QCOMPARE(lines.FieldByName(QStringLiteral("OutName"))->StringAt(2), QStringLiteral("乙库"));
    QCOMPARE(lines.FieldByName(QStringLiteral("KindId"))->IntegerAt(0), 2);
    // Unlike the header list, the line set is narrowed by the line note, down to the one noted
    // ware 2 line of transfer 1.
    QCOMPARE(
        lines.Search(Where<RMoveWhere>([](RMoveWhere& w) { w.dlNote = QStringLiteral("急"); })), 1);
    QCOMPARE(lines.FieldByName(QStringLiteral("WareId"))->AsInteger(), 2);

    TMoveWareSumSet sum(db_);
    // Out of house 1 covers transfers 1 and 3, which hold one line per ware, so ware 2 shows
    // quantity 1 from one line.
    QCOMPARE(sum.Search(Where<RMoveWhere>([](RMoveWhere& w) { w.OutHouse.Id = 1; })), 3);
    QCOMPARE(Ids(sum, "WareId"), (QList<qint64>{1, 2, 3}));
    QCOMPARE(sum.QtyFld->FloatAt(1), 1.0);
    QCOMPARE(sum.CntFld->IntegerAt(1), 1);
    // Without a filter, ware 2 adds transfer 1's 1 x 4 and transfer 2's 2 x 4, giving quantity 3
    // and Fund 12.
    QCOMPARE(sum.Search(RMoveWhere()), 3);
    QCOMPARE(sum.QtyFld->FloatAt(1), 3.0);
    QCOMPARE(sum.FundFld->FloatAt(1), 12.0);
}

void MoveRegulateSetsTest::regulateList_data() {
    QTest::addColumn<RRegulateWhere>("where");
    QTest::addColumn<QList<qint64>>("ids");
    // Count 2 comes first although count 1 was saved again after it.
    QTest::newRow("blank, newest first") << RRegulateWhere() << QList<qint64>{2, 1};
    QTest::newRow("warehouse") << Where<RRegulateWhere>([](RRegulateWhere& w) { w.House.Id = 2; })
                               << QList<qint64>{2};
    // Count 1 holds ware 1's line and count 2 holds ware 2's, and the code picks count 1 alone.
    QTest::newRow("ware code") << Where<RRegulateWhere>([](RRegulateWhere& w) {
        w.WareCode = QStringLiteral("A001");
    }) << QList<qint64>{1};
    QTest::newRow("by id") << Where<RRegulateWhere>([](RRegulateWhere& w) { w.BillId = 1; })
                           << QList<qint64>{1};
    // A finder with a row cap shows the newest counts.
    QTest::newRow("top 1") << Where<RRegulateWhere>([](RRegulateWhere& w) { w.TopRecord = 1; })
                           << QList<qint64>{2};
}

void MoveRegulateSetsTest::regulateList() {
    QFETCH(RRegulateWhere, where);
    QFETCH(QList<qint64>, ids);
    TRegulateSet set(db_);
    QCOMPARE(set.Search(where), ids.size());
    QCOMPARE(Ids(set), ids);
    // Count n was saved for house n, so the located count's house name shows which house its row
    // joined.
    set.Locate(QStringLiteral("Id"), ids[0]);
    QCOMPARE(set.FieldByName(QStringLiteral("HouseName"))->AsString(),
             ids[0] == 1 ? QStringLiteral("甲库") : QStringLiteral("乙库"));
}

LUMORA_TEST_MAIN(MoveRegulateSetsTest)
#include "db_moveregulatesets.moc"
