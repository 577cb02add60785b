/*
 * Tests TRefComboBox filling itself from the master tables and selecting by Id. Each item keeps
 * its row's Id under IdRole, and a typed reader returns the current record. StoreTwo saves two
 * named rows of a kind and KindOf pairs that kind's fill call with its reader, so a single
 * data-driven test covers all seven kinds. Other tests cover houses with an "all" item, the fixed
 * sign lists, cost types, and adding a partner or class not yet listed. init gives each test a
 * fresh database.
 */
#include <QtTest/QTest>

#include "masterdata/ClientSet.h"
#include "masterdata/DeptSet.h"
#include "masterdata/EmployeeSet.h"
#include "masterdata/HouseSet.h"
#include "masterdata/PutinTypeSet.h"
#include "masterdata/ui/RefComboBox.h"
#include "support/StockFixture.h"
#include "support/UiTestMain.h"

namespace {

// Reads the IdRole data of every item in display order.
QList<int> ItemIds(const TRefComboBox& box) {
    QList<int> ids;
    for (int i = 0; i < box.count(); ++i)
        ids << box.itemData(i, TRefComboBox::IdRole).toInt();
    return ids;
}

// Fills the box with the kind; returns the selected record's Id and name as the kind reads it.
struct Kind {
    // Fill loads the box with one kind; Read returns the current record's Id and Name through that
    // kind's own getter.
    std::function<void(TRefComboBox&)> Fill;
    std::function<QPair<int, QString>(const TRefComboBox&)> Read;
};

// Works for any record type that has Id and Name members.
template <class R>
QPair<int, QString> IdName(const R& record) {
    return {record.Id, record.Name};
}

// Each branch pairs a fill call with the matching getter; the readers are generic lambdas taking
// the box by reference.
Kind KindOf(const QString& name) {
    if (name == "houses")
        return {[](TRefComboBox& b) { b.FillHouses(); }, [](auto& b) { return IdName(b.House()); }};
    if (name == "depts")
        return {[](TRefComboBox& b) { b.FillDepts(); }, [](auto& b) { return IdName(b.Dept()); }};
    if (name == "employees")
        return {[](TRefComboBox& b) { b.FillEmployees(); },
                [](auto& b) { return IdName(b.Employee()); }};
    if (name == "suppliers")
        return {[](TRefComboBox& b) { b.FillSuppliers(); },
                [](auto& b) { return IdName(b.Supplier()); }};
    if (name == "clients")
        return {[](TRefComboBox& b) { b.FillClients(); },
                [](auto& b) { return IdName(b.Client()); }};
    if (name == "putin types")
        return {[](TRefComboBox& b) { b.FillPutinTypes(); },
                [](auto& b) { return IdName(b.PutinType()); }};
    // Any name not matched above, "takeout types" among them, falls through to takeout types.
    return {[](TRefComboBox& b) { b.FillTakeoutTypes(); },
            [](auto& b) { return IdName(b.TakeoutType()); }};
}

// Two rows of each kind, named "<kind> 1" and "<kind> 2"; their Ids.
QList<int> StoreTwo(TDatabase& db, const QString& kind) {
    QList<int> ids;
    for (int n = 1; n <= 2; ++n) {
        const QString name = QStringLiteral("%1 %2").arg(kind).arg(n);
        int id = 0;
        // Each kind's Save takes the record by reference, so the Id the save assigns is read back
        // from the record afterwards.
        auto store = [&](auto record, auto save) {
            record.Name = name;
            QVERIFY(save(record, db));
            id = record.Id;
        };
        if (kind == "houses")
            store(RHouse(), [](RHouse& r, TDatabase& d) { return THouseSet::Save(r, d); });
        else if (kind == "depts")
            store(RDept(), [](RDept& r, TDatabase& d) { return TDeptSet::Save(r, d); });
        else if (kind == "employees")
            store(REmployee(), [](REmployee& r, TDatabase& d) { return TEmployeeSet::Save(r, d); });
        else if (kind == "suppliers")
            store(RSupplier(), [](RSupplier& r, TDatabase& d) { return TSupplierSet::Save(r, d); });
        else if (kind == "clients")
            store(RClient(), [](RClient& r, TDatabase& d) { return TClientSet::Save(r, d); });
        else if (kind == "putin types")
            store(RPutinType(),
                  [](RPutinType& r, TDatabase& d) { return TPutinTypeSet::Save(r, d); });
        else
            store(RTakeoutType(),
                  [](RTakeoutType& r, TDatabase& d) { return TTakeoutTypeSet::Save(r, d); });
        ids << id;
    }
    return ids;
}

}  // namespace

class RefComboBoxTest : public QObject {
    Q_OBJECT
private slots:
    void init();
    void cleanup();
    void fillReadSelect_data();
    void fillReadSelect();
    void housesWithAll_data();
    void housesWithAll();
    void signsComeByIdDescending();
    void selectOrAddPartner();
    void classes();

private:
    TDatabase* db_ = nullptr;
};

void RefComboBoxTest::init() {
    db_ = new TDatabase(QStringLiteral("t_refcombobox"));
    QVERIFY(OpenFreshTestDatabase(*db_));
}

void RefComboBoxTest::cleanup() {
    delete db_;
}

void RefComboBoxTest::fillReadSelect_data() {
    QTest::addColumn<QString>("kind");
    for (const char* kind :
         {"houses", "depts", "employees", "suppliers", "clients", "putin types", "takeout types"})
        QTest::newRow(kind) << QString::fromLatin1(kind);
}

void RefComboBoxTest::fillReadSelect() {
    QFETCH(QString, kind);
    const QList<int> ids = StoreTwo(*db_, kind);
    TRefComboBox box(nullptr, db_);
    const Kind k = KindOf(kind);
    k.Fill(box);
    // Every row by Id, nothing chosen yet.
    QCOMPARE(ItemIds(box).mid(ItemIds(box).size() - 2), ids);
    QCOMPARE(box.currentIndex(), -1);
    // With nothing selected, every kind's reader reports Id -1.
    QCOMPARE(k.Read(box).first, -1);
    // SelectId returns the index it selected; the second stored row is the last item.
    QCOMPARE(box.SelectId(ids[1]), box.count() - 1);
    QCOMPARE(k.Read(box), qMakePair(ids[1], kind + QStringLiteral(" 2")));
    QCOMPARE(box.currentText(), kind + QStringLiteral(" 2"));
    // An Id no row has leaves nothing selected.
    QCOMPARE(box.SelectId(ids[1] + 50), -1);
    QCOMPARE(k.Read(box).first, -1);
    // Filling again replaces the items.
    k.Fill(box);
    // After a second fill the first Id appears exactly once, so filling does not append to the old
    // items.
    QCOMPARE(ItemIds(box).count(ids[0]), 1);
}

void RefComboBoxTest::housesWithAll_data() {
    QTest::addColumn<bool>("withAll");
    QTest::addColumn<QList<int>>("ids");
    QTest::addColumn<int>("selected");
    QTest::newRow("plain") << false << QList<int>{1, 2} << -1;
    // With the "all" item, an Id of -1 comes after the real houses and the first item is selected.
    // Without it, nothing is selected.
    QTest::newRow("with all") << true << QList<int>{1, 2, -1} << 0;
}

void RefComboBoxTest::housesWithAll() {
    QFETCH(bool, withAll);
    QFETCH(QList<int>, ids);
    QFETCH(int, selected);
    TStockFixture f(*db_);
    // House 2 is made before house 1, yet the box lists 1 and then 2, so items are ordered by Id,
    // not by insertion.
    f.House(2);
    f.House(1);
    TRefComboBox box(nullptr, db_);
    box.FillHouses(withAll);
    QCOMPARE(ItemIds(box), ids);
    QCOMPARE(box.currentIndex(), selected);
    if (withAll) {
        // The "all" item sits at index 2, and selecting it makes House() return Id -1 with that
        // caption as its name.
        QCOMPARE(box.itemText(2), QStringLiteral("(全部)"));
        box.SelectId(-1);
        QCOMPARE(box.House().Id, -1);
        QCOMPARE(box.House().Name, QStringLiteral("(全部)"));
    }
}

void RefComboBoxTest::signsComeByIdDescending() {
    TRefComboBox box(nullptr, db_);
    // Both sign lists hold Id 1 and then Id -1, which is descending Id order.
    box.FillPutinSigns();
    QCOMPARE(ItemIds(box), (QList<int>{1, -1}));
    box.SelectId(-1);
    QCOMPARE(box.PutinSign().Id, -1);
    QVERIFY(!box.PutinSign().Name.isEmpty());
    box.FillTakeoutSigns();
    QCOMPARE(ItemIds(box), (QList<int>{1, -1}));
    box.FillCostTypes();
    QVERIFY(box.count() > 0);
    // Cost types are checked against whatever the first item holds, without assuming fixed Ids.
    const int first = box.itemData(0, TRefComboBox::IdRole).toInt();
    box.SelectId(first);
    QCOMPARE(box.CostType().Id, first);
    QCOMPARE(box.CostType().Name, box.itemText(0));
}

void RefComboBoxTest::selectOrAddPartner() {
    const QList<int> ids = StoreTwo(*db_, QStringLiteral("suppliers"));
    TRefComboBox box(nullptr, db_);
    box.FillSuppliers();
    const int rows = box.count();
    RSupplier known;
    known.Id = ids[0];
    known.Name = QStringLiteral("another name");
    // A known Id selects the existing item, which is the second to last (rows - 2). The count
    // stays the same, and the name shown stays the stored one, not the record's "another name".
    QCOMPARE(box.SelectOrAdd(known), rows - 2);
    QCOMPARE(box.count(), rows);
    QCOMPARE(box.Supplier().Name, QStringLiteral("suppliers 1"));
    RSupplier added;
    added.Id = ids[1] + 10;
    added.Name = QStringLiteral("new one");
    // An Id the box lacks is appended at index rows and selected, with the record's own name as
    // its text.
    QCOMPARE(box.SelectOrAdd(added), rows);
    QCOMPARE(box.Supplier().Id, added.Id);
    QCOMPARE(box.currentText(), QStringLiteral("new one"));
}

void RefComboBoxTest::classes() {
    TStockFixture f(*db_);
    f.WareClass(5, QStringLiteral("1."));
    f.WareClass(7, QStringLiteral("2."));
    TRefComboBox box(nullptr, db_);
    box.FillClasses();
    QCOMPARE(ItemIds(box), (QList<int>{5, 7}));
    QCOMPARE(box.itemText(1), QStringLiteral("class 2."));
    // With no class chosen, CataId is a null QVariant and Cata() has Id 0, unlike the -1 of the
    // other kinds.
    QVERIFY(box.CataId().isNull());
    QCOMPARE(box.Cata().Id, 0);
    QCOMPARE(box.SelectCataId(7), 1);
    QCOMPARE(box.CataId(), QVariant(7));
    QCOMPARE(box.Cata().Code, QStringLiteral("2."));
    // Passing a null QVariant clears the selection and returns -1.
    QCOMPARE(box.SelectCataId(QVariant()), -1);
    QVERIFY(box.CataId().isNull());
    RWareCata known;
    known.Code = QStringLiteral("1.");
    // The record carries only a Code, so it is matched by Code "1." and the item with Id 5 at
    // index 0 is selected.
    QCOMPARE(box.SelectOrAddCata(known), 0);
    QCOMPARE(box.Cata().Id, 5);
    RWareCata other;
    other.Id = 9;
    other.Code = QStringLiteral("3.");
    other.Name = QStringLiteral("三");
    // Code "3." matches no item, so the class is appended at index 2 and selected under its own Id
    // 9.
    QCOMPARE(box.SelectOrAddCata(other), 2);
    QCOMPARE(box.CataId(), QVariant(9));
}

LUMORA_UI_TEST_MAIN(RefComboBoxTest)
#include "ui_refcombobox.moc"
