/*
 * Exercises the master data record sets on a fresh test database. SaveKind and RemoveKind dispatch
 * a Kind value to the matching static Save and Remove, so one data-driven test covers seven
 * tables. Other tests check several behaviours: that a row used by a document or an opening
 * balance cannot be removed, that field values round-trip, how PutRecord differs from Save, that
 * captions are read when a set is built, and the order of the sign rows.
 */
#include <QtTest/QTest>

#include "data/Captions.h"
#include "data/QuerySet.h"
#include "masterdata/ClientSet.h"
#include "masterdata/DeptSet.h"
#include "masterdata/EmployeeSet.h"
#include "masterdata/HouseSet.h"
#include "masterdata/PutinTypeSet.h"
#include "masterdata/SignSets.h"
#include "masterdata/WareSet.h"
#include "support/TestSupport.h"

namespace {

// The values travel as ints in test data. usedRowIsNotDeleted uses -1 for the ware, which has no
// Kind.
enum Kind { House, Dept, Employee, Client, Supplier, PutinType, TakeoutType };

// Saves a record of the kind with the name under the Id; returns the Id after the save.
bool SaveKind(int kind, int& id, const QString& name, TDatabase& db) {
    // Builds the record, saves it through fn and copies back the Id that fn left in it, so the
    // caller sees the new Id after an insert.
    auto save = [&](auto record, auto fn) {
        record.Id = id;
        record.Name = name;
        const bool ok = fn(record, db);
        id = record.Id;
        return ok;
    };
    switch (kind) {
        case House:
            return save(RHouse{}, [](RHouse& r, TDatabase& d) { return THouseSet::Save(r, d); });
        case Dept:
            return save(RDept{}, [](RDept& r, TDatabase& d) { return TDeptSet::Save(r, d); });
        case Employee:
            return save(REmployee{},
                        [](REmployee& r, TDatabase& d) { return TEmployeeSet::Save(r, d); });
        case Client:
            return save(RClient{}, [](RClient& r, TDatabase& d) { return TClientSet::Save(r, d); });
        case Supplier:
            return save(RSupplier{},
                        [](RSupplier& r, TDatabase& d) { return TSupplierSet::Save(r, d); });
        case PutinType:
            return save(RPutinType{},
                        [](RPutinType& r, TDatabase& d) { return TPutinTypeSet::Save(r, d); });
        // The default branch covers TakeoutType and any value not listed.
        default:
            return save(RTakeoutType{},
                        [](RTakeoutType& r, TDatabase& d) { return TTakeoutTypeSet::Save(r, d); });
    }
}

bool RemoveKind(int kind, int id, TDatabase& db) {
    switch (kind) {
        case House:
            return THouseSet::Remove(id, db);
        case Dept:
            return TDeptSet::Remove(id, db);
        case Employee:
            return TEmployeeSet::Remove(id, db);
        case Client:
            return TClientSet::Remove(id, db);
        case Supplier:
            return TSupplierSet::Remove(id, db);
        case PutinType:
            return TPutinTypeSet::Remove(id, db);
        default:
            return TTakeoutTypeSet::Remove(id, db);
    }
}

// Returns the first field of the first row as text, so a count(*) of two comes back as "2".
QString Scalar(TDatabase& db, const QString& sql) {
    TRecordSet rs(&db);
    rs.OpenSql(sql);
    return rs.Field(0)->AsString();
}

}  // namespace

class MasterSetsTest : public QObject {
    Q_OBJECT
private slots:
    void init();
    void cleanup();
    void saveAndRemove_data();
    void saveAndRemove();
    void usedRowIsNotDeleted_data();
    void usedRowIsNotDeleted();
    void openByIdAndRecords();
    void clientCaptionsFollowTheVariables();
    void typeSetStoresAndRemovesItsRow();
    void signsComeNormalFirst();

private:
    TDatabase* db_ = nullptr;
};

void MasterSetsTest::init() {
    db_ = new TDatabase(QStringLiteral("t_mastersets"));
    QVERIFY(OpenFreshTestDatabase(*db_));
}

void MasterSetsTest::cleanup() {
    delete db_;
    db_ = nullptr;
}

void MasterSetsTest::saveAndRemove_data() {
    QTest::addColumn<int>("kind");
    QTest::addColumn<QString>("table");
    QTest::addColumn<int>("newId");  // an Id that marks a new record
    QTest::newRow("warehouse") << int(House) << "warehouse" << 0;
    QTest::newRow("department") << int(Dept) << "department" << 0;
    QTest::newRow("employee") << int(Employee) << "employee" << 0;
    QTest::newRow("client") << int(Client) << "client" << 0;
    QTest::newRow("supplier") << int(Supplier) << "supplier" << 0;
    QTest::newRow("stock-in type") << int(PutinType) << "putintype" << -1;
    QTest::newRow("stock-out type") << int(TakeoutType) << "takeoutype" << 0;
}

void MasterSetsTest::saveAndRemove() {
    QFETCH(int, kind);
    QFETCH(QString, table);
    QFETCH(int, newId);
    // Row 5 already exists, so a new record is expected to get the next Id, 6.
    db_->Execute(QStringLiteral("insert into %1(Id, Name) values(5, 'old')").arg(table));

    // newId is the value that marks a record as new: 0 for most kinds and -1 for stock-in types.
    int id = newId;
    // The apostrophe checks that the name reaches the table unchanged.
    QVERIFY(SaveKind(kind, id, QStringLiteral("O'Neil 一号"), *db_));
    QCOMPARE(id, 6);
    QCOMPARE(Scalar(*db_, QStringLiteral("select Name from %1 where Id=6").arg(table)),
             QStringLiteral("O'Neil 一号"));
    // Saving again under Id 6 updates that row instead of adding one, so the count stays at 2.
    QVERIFY(SaveKind(kind, id, QStringLiteral("二号"), *db_));
    QCOMPARE(id, 6);
    QCOMPARE(Scalar(*db_, QStringLiteral("select count(*) from %1").arg(table)),
             QStringLiteral("2"));

    int missing = 40;
    // Saving under an Id that has no row fails and leaves the Id unchanged.
    QVERIFY(!SaveKind(kind, missing, QStringLiteral("无"), *db_));
    QCOMPARE(missing, 40);

    QVERIFY(RemoveKind(kind, 6, *db_));
    // A second remove of the same Id finds no row and returns false.
    QVERIFY(!RemoveKind(kind, 6, *db_));
    QCOMPARE(Scalar(*db_, QStringLiteral("select count(*) from %1").arg(table)),
             QStringLiteral("1"));
}

void MasterSetsTest::usedRowIsNotDeleted_data() {
    QTest::addColumn<QString>("use");  // a statement that makes a document use row 1
    QTest::addColumn<int>("kind");     // -1: the ware
    QTest::addColumn<QString>("table");
    QTest::newRow("warehouse of a stock-in")
        << "insert into putin(Id, Code, HouseId) values(1, 'NK1', 1)" << int(House) << "warehouse";
    QTest::newRow("client of a stock-out")
        << "insert into takeout(Id, Code, ClientId) values(1, 'CK1', 1)" << int(Client) << "client";
    QTest::newRow("receiving warehouse of a transfer")
        << "insert into move(Id, Code, InId) values(1, 'DB1', 1)" << int(House) << "warehouse";
    QTest::newRow("issuing warehouse of a transfer")
        << "insert into move(Id, Code, OutId) values(1, 'DB1', 1)" << int(House) << "warehouse";
    QTest::newRow("warehouse of a stock count")
        << "insert into regulate(Id, Code, HouseId) values(1, 'PD1', 1)" << int(House)
        << "warehouse";
    QTest::newRow("supplier of a stock-in")
        << "insert into putin(Id, Code, SupplierId) values(1, 'NK1', 1)" << int(Supplier)
        << "supplier";
    QTest::newRow("department of a stock-out")
        << "insert into takeout(Id, Code, DeptId) values(1, 'CK1', 1)" << int(Dept) << "department";
    QTest::newRow("type of a stock-in") << "insert into putin(Id, Code, TypeId) values(1, 'NK1', 1)"
                                        << int(PutinType) << "putintype";
    QTest::newRow("type of a stock-out")
        << "insert into takeout(Id, Code, TypeId) values(1, 'CK1', 1)" << int(TakeoutType)
        << "takeoutype";
    QTest::newRow("employee of a transfer")
        << "insert into move(Id, Code, HandmanId) values(1, 'DB1', 1)" << int(Employee)
        << "employee";
    QTest::newRow("ware of a stock-in line")
        << "insert into putindl(dlId, MastId, WareId, Qty) values(1, 1, 1, 2)" << -1 << "ware";
    // After a carry-over most stock lives only in opening balances.
    QTest::newRow("warehouse of an opening balance")
        << "insert into carrydl(MastId, HouseId, WareId, Qty) values(1, 1, 1, 5)" << int(House)
        << "warehouse";
    QTest::newRow("ware of an opening balance")
        << "insert into carrydl(MastId, HouseId, WareId, Qty) values(1, 1, 1, 5)" << -1 << "ware";
}

void MasterSetsTest::usedRowIsNotDeleted() {
    QFETCH(QString, use);
    QFETCH(int, kind);
    QFETCH(QString, table);
    // Row 1 is seeded in every master table, and carry row 1 serves as the master of the opening
    // balance lines.
    db_->Execute(QStringLiteral("insert into warehouse(Id, Name) values(1, '总仓')"));
    db_->Execute(QStringLiteral("insert into client(Id, Name) values(1, '客户')"));
    db_->Execute(QStringLiteral("insert into employee(Id, Name) values(1, '张三')"));
    db_->Execute(QStringLiteral("insert into supplier(Id, Name) values(1, '供方')"));
    db_->Execute(QStringLiteral("insert into department(Id, Name) values(1, '生产部')"));
    db_->Execute(QStringLiteral("insert into putintype(Id, Name) values(1, '采购')"));
    db_->Execute(QStringLiteral("insert into takeoutype(Id, Name) values(1, '销售')"));
    db_->Execute(QStringLiteral("insert into ware(Id, Code, Name) values(1, 'W1', '螺丝')"));
    db_->Execute(QStringLiteral("insert into carry(Id, EndDate) values(1, '2026-01-31')"));
    // For the ware rows, stock-in 1 is inserted first so that a stock-in line has a master.
    if (kind < 0)
        db_->Execute(QStringLiteral("insert into putin(Id, Code) values(1, 'NK1')"));
    db_->Execute(use);

    bool refused = false;
    // Removing a used row must throw EDatabaseError. A plain false return without an exception
    // fails the test.
    try {
        if (kind < 0)
            TWareSet::Remove(1, *db_);
        else
            RemoveKind(kind, 1, *db_);
    } catch (const EDatabaseError&) {
        refused = true;
    }
    QVERIFY(refused);
    // The row must still be in the table after the refusal.
    QCOMPARE(Scalar(*db_, QStringLiteral("select count(*) from %1 where Id=1").arg(table)),
             QStringLiteral("1"));
}

void MasterSetsTest::openByIdAndRecords() {
    RClient c;
    c.Name = QStringLiteral("华东电子");
    c.LookId = QStringLiteral("HDDZ");
    c.Lawman = QStringLiteral("李四");
    // The CR LF inside the note checks that line breaks round-trip.
    c.Note = QStringLiteral("长\r\n备注");
    QVERIFY(TClientSet::Save(c, *db_));

    TClientSet set(db_);
    QVERIFY(set.OpenById(c.Id));
    RClient read;
    set.GetRecord(read);
    QCOMPARE(read.Name, c.Name);
    QCOMPARE(read.LookId, c.LookId);
    QCOMPARE(read.Lawman, c.Lawman);
    QCOMPARE(read.Note, c.Note);
    // An Id with no row returns false and leaves the set empty.
    QVERIFY(!set.OpenById(-1));
    QCOMPARE(set.RecordCount(), 0);
    QVERIFY(set.NameFld);

    RDept d;
    d.Name = QStringLiteral("生产部");
    d.Describe = QStringLiteral("外协");
    QVERIFY(TDeptSet::Save(d, *db_));
    TDeptSet depts(db_);
    QVERIFY(depts.OpenById(d.Id));
    RDept dr;
    depts.GetRecord(dr);
    QCOMPARE(dr.Describe, QStringLiteral("外协"));

    // PutRecord edits the row of the Id, or appends one.
    THouseSet houses(db_);
    // Open returns the row count, which is 0 before the save.
    QCOMPARE(houses.Open(), 0);
    RHouse h;
    h.Name = QStringLiteral("东仓");
    QVERIFY(THouseSet::Save(h, *db_));
    // Texts the record left empty are stored as empty texts, not Null.
    QCOMPARE(Scalar(*db_, QStringLiteral("select count(*) from warehouse where Tel=''")),
             QStringLiteral("1"));
    houses.PutRecord(h);
    h.Mgr = QStringLiteral("王五");
    houses.PutRecord(h);
    QCOMPARE(houses.RecordCount(), 1);
    QCOMPARE(houses.MgrFld->AsString(), QStringLiteral("王五"));
    // Reopening reads the table again. The saved row is there but Mgr is empty, so PutRecord
    // changed only the set's rows and not the table.
    QCOMPARE(houses.Open(), 1);
    QVERIFY(houses.MgrFld->AsString().isEmpty());
}

void MasterSetsTest::clientCaptionsFollowTheVariables() {
    // The client caption is read when the set is built, so the label keeps the changed text even
    // after the global is restored.
    const QString kept = AppCaptions().ClientName;
    AppCaptions().ClientName = QStringLiteral("会员名称");
    TClientSet clients(db_);
    AppCaptions().ClientName = kept;
    QCOMPARE(clients.NameFld->DisplayLabel, QStringLiteral("会员名称"));
    TSupplierSet suppliers(db_);
    // Suppliers use their own default label and hide the note field.
    QCOMPARE(suppliers.NameFld->DisplayLabel, QStringLiteral("单位名称"));
    QVERIFY(!suppliers.NoteFld->Visible);
}

void MasterSetsTest::typeSetStoresAndRemovesItsRow() {
    TPutinTypeSet set(db_);
    QCOMPARE(set.Open(), 0);
    // Removing from an empty set fails.
    QVERIFY(!set.RemoveCurrent());
    RPutinType t;
    t.Name = QStringLiteral("采购入库");
    // Store saves the record, gives it Id 1 and adds it to the open set.
    QVERIFY(set.Store(t));
    QCOMPARE(t.Id, 1);
    QCOMPARE(set.RecordCount(), 1);
    // Corp and Dept are left Null, not filled in.
    QCOMPARE(Scalar(*db_, QStringLiteral("select count(*) from putintype where Corp is null and "
                                         "Dept is null")),
             QStringLiteral("1"));
    // RemoveCurrent deletes both the set's row and the table row.
    QVERIFY(set.RemoveCurrent());
    QCOMPARE(set.RecordCount(), 0);
    QCOMPARE(Scalar(*db_, QStringLiteral("select count(*) from putintype")), QStringLiteral("0"));
}

void MasterSetsTest::signsComeNormalFirst() {
    TPutinSignSet in(db_);
    // Both sign tables hold two rows. The stock-in signs start with Id 1, and the last stock-out
    // sign has Id -1.
    QCOMPARE(in.Open(), 2);
    QCOMPARE(in.AsData().Id, 1);
    TTakeoutSignSet out(db_);
    QCOMPARE(out.Open(), 2);
    out.Last();
    RTakeoutSign s;
    out.GetRecord(s);
    QCOMPARE(s.Id, -1);
}

LUMORA_TEST_MAIN(MasterSetsTest)
#include "db_mastersets.moc"
