/*
 * Checks ClearData on a database that FillStock fills with documents, a carry-over and master
 * rows. For each scope, every document table must end empty and the setting tables must keep their
 * row counts. The master tables must be empty exactly when the scope includes them. A second case
 * makes the warehouse delete fail part way through. The exception must then leave every count and
 * the stock as they were, with no transaction left open.
 */
#include <QtTest/QTest>

#include "support/StockFixture.h"
#include "support/TestSupport.h"
#include "valuation/ClearData.h"
#include "valuation/WareCalc.h"

// Needed so QTest::addColumn and QFETCH can carry the scope enum through the data table.
Q_DECLARE_METATYPE(TClearScope)

namespace {

// Emptied by either scope.
const QStringList DocumentTables{"carrydl", "carry",  "putindl", "putin",      "takeoutdl",
                                 "takeout", "movedl", "move",    "regulatedl", "regulate"};
// Emptied only by TClearScope::DocumentsAndMaster; clearsScope expects each of them empty exactly
// when that scope is used.
const QStringList MasterTables{"ware", "warehouse", "wareclass"};
// What a clearing never touches.
const QStringList KeptTables{"putintype", "takeoutype", "putinsign", "costing",
                             "operator",  "keyvalue",   "backup"};

// Documents of every kind and a carry-over on two warehouses, two wares and a class.
void FillStock(TDatabase& db) {
    TStockFixture f(db);
    f.House(1);
    f.House(2);
    f.WareClass(1, QStringLiteral("1."));
    f.Ware(1, 0);
    f.Ware(2, 1);
    f.Classify(1, 1);
    f.CarryHead(QDate(2020, 12, 31));
    f.CarryLine(1, 1, 5, 2);
    f.Lines(1, QStringLiteral("+10@2 -4@3 g2@5 m4@2"));
    f.Lines(2, QStringLiteral("+3@7 l1@7"));
}

// Row count per table name, so one QCOMPARE of two hashes compares every listed table before and
// after.
QHash<QString, int> Counts(TStockFixture& f, const QStringList& tables) {
    QHash<QString, int> counts;
    for (const QString& t : tables)
        counts.insert(t, f.Count(t));
    return counts;
}

}  // namespace

class ClearDataTest : public QObject {
    Q_OBJECT
private slots:
    void clearsScope_data();
    void clearsScope();
    void failureHalfWayClearsNothing();
};

void ClearDataTest::clearsScope_data() {
    QTest::addColumn<TClearScope>("scope");
    QTest::newRow("documents") << TClearScope::Documents;
    QTest::newRow("documents and master data") << TClearScope::DocumentsAndMaster;
}

void ClearDataTest::clearsScope() {
    QFETCH(TClearScope, scope);
    TDatabase db;
    QVERIFY(OpenFreshTestDatabase(db));
    FillStock(db);
    TStockFixture f(db);
    const QHash<QString, int> kept = Counts(f, KeptTables);
    // Guards the kept-count comparison: if this table were empty, equal counts would prove
    // nothing.
    QVERIFY(f.Count(QStringLiteral("putintype")) > 0);

    ClearData(db, scope);

    for (const QString& t : DocumentTables)
        QCOMPARE(f.Count(t), 0);
    QCOMPARE(Counts(f, KeptTables), kept);
    const bool masterGone = scope == TClearScope::DocumentsAndMaster;
    for (const QString& t : MasterTables)
        QCOMPARE(f.Count(t) == 0, masterGone);
    // With master data kept, every warehouse and ware pair that FillStock wrote must read zero
    // quantity and zero fund once documents and carry-over are gone.
    if (!masterGone) {
        for (int house : {1, 2})
            for (int ware : {1, 2}) {
                TWareCalc calc(&db);
                calc.OpenHouseWare(house, ware);
                QCOMPARE(calc.SumHouse(house).Qty, 0.0);
                QCOMPARE(calc.SumHouse(house).Fund, 0.0);
            }
    }
}

// A table added later that still points at a warehouse makes "delete from warehouse" fail
// after every document table was emptied: the whole clearing must roll back.
void ClearDataTest::failureHalfWayClearsNothing() {
    TDatabase db;
    QVERIFY(OpenFreshTestDatabase(db));
    FillStock(db);
    db.ExecSql(
        QStringLiteral("create table shelf (Id integer primary key, HouseId integer "
                       "references warehouse (Id))"));
    // Warehouse 2 is now referenced from a table the clearing does not empty.
    db.ExecSql(QStringLiteral("insert into shelf (Id, HouseId) values (1, 2)"));
    TStockFixture f(db);
    const QStringList all = DocumentTables + MasterTables;
    const QHash<QString, int> before = Counts(f, all);

    QVERIFY_THROWS_EXCEPTION(EDatabaseError, ClearData(db, TClearScope::DocumentsAndMaster));

    // The exception must not leave the clearing's transaction open on the connection.
    QVERIFY(!db.InTransaction());
    QCOMPARE(Counts(f, all), before);
    TWareCalc calc(&db);
    calc.OpenHouseWare(1, 1);
    // Warehouse 1, ware 1 still reads its stock from the kept documents and carry-over.
    QVERIFY(calc.SumHouse(1).Qty != 0.0);
}

LUMORA_TEST_MAIN(ClearDataTest)
#include "db_cleardata.moc"
