/*
 * Tests TWareSet's static Save and FindWare, its server-side Search, its client-side ApplyFilter
 * and property filters, MoveToClass, and the SQL text of TWareWhere. Every test starts from a
 * fresh database that init opens and cleanup frees, and AddTree seeds a small class tree with
 * wares where a test needs one. OtherWorkstation saves on a second connection on its own thread,
 * which checks that the duplicate rule in Save sees a save made at the same moment. The
 * data-driven filter tests run one condition through both Search and ApplyFilter and expect the
 * same list of codes from each.
 */
#include <QSemaphore>
#include <QThread>
#include <QtTest/QTest>

#include "data/QuerySet.h"
#include "masterdata/WareSet.h"
#include "masterdata/WareWhere.h"
#include "support/TestSupport.h"

namespace {

// Inserts a top-level class: SlfId is bound to the same value as Id, and PrtId is 0.
void AddClass(TDatabase& db, int id, const QString& code, const QString& name) {
    db.ExecSql(QStringLiteral("insert into wareclass(Id, Code, Name, SlfId, PrtId) "
                              "values(:Id, :Code, :Name, :Id, 0)"),
               {DBParam(QStringLiteral("Id"), id), DBParam(QStringLiteral("Code"), code),
                DBParam(QStringLiteral("Name"), name)});
}

// An invalid classId is bound as a typed null int, so the ware is stored unclassified; location
// defaults to an empty string.
void AddWare(TDatabase& db, int id, const QVariant& classId, const QString& code,
             const QString& name, const QString& location = QString()) {
    // CostId is always 1 here, and PartNo, Brand, Package, Barcode and LookId are stored as empty
    // strings, not null.
    db.ExecSql(QStringLiteral("insert into ware(Id, ClassId, Code, Name, PartNo, Brand, Package, "
                              "Barcode, LookId, Location, CostId) values(:Id, :ClassId, :Code, "
                              ":Name, '', '', '', '', '', :Location, 1)"),
               {DBParam(QStringLiteral("Id"), id),
                DBParam(QStringLiteral("ClassId"),
                        classId.isValid() ? classId : QVariant(QMetaType::fromType<int>())),
                DBParam(QStringLiteral("Code"), code), DBParam(QStringLiteral("Name"), name),
                DBParam(QStringLiteral("Location"), location)});
}

// Classes 3. > 3.4. > 3.4.9. and the sibling 33.; one ware in each, one unclassified.
void AddTree(TDatabase& db) {
    AddClass(db, 1, QStringLiteral("3."), QStringLiteral("三"));
    AddClass(db, 2, QStringLiteral("3.4."), QStringLiteral("三四"));
    AddClass(db, 3, QStringLiteral("3.4.9."), QStringLiteral("三四九"));
    // 33. shares its first digit with 3., and classFilter expects it outside the descendants of 3.
    AddClass(db, 4, QStringLiteral("33."), QStringLiteral("三三"));
    AddWare(db, 1, 1, QStringLiteral("W3"), QStringLiteral("甲"), QStringLiteral("A-1"));
    AddWare(db, 2, 2, QStringLiteral("W34"), QStringLiteral("乙"), QStringLiteral("A-2"));
    AddWare(db, 3, 3, QStringLiteral("W349"), QStringLiteral("丙"), QStringLiteral("B-1"));
    AddWare(db, 4, 4, QStringLiteral("W33"), QStringLiteral("丁"), QStringLiteral("B-2"));
    // Ware 5 has no class and no location, which gives the unclassified case for the filters and
    // for MoveToClass.
    AddWare(db, 5, QVariant(), QStringLiteral("W0"), QStringLiteral("戊"));
}

// Reads the code column by view index 0..RecordCount()-1, so after a client filter only the
// passing rows come back, in their order.
QStringList Codes(TWareSet& set) {
    QStringList codes;
    for (int v = 0; v < set.RecordCount(); ++v)
        codes << set.CodeFld->StringAt(v);
    return codes;
}

// Save's duplicate message lists Code, Name, PartNo, Brand and Package, and duplicateRule varies
// these fields against a stored copy; the prices stay null.
RWare NewWare(const QString& code, const QString& name) {
    RWare w;
    w.Code = code;
    w.Name = name;
    w.PartNo = QStringLiteral("10K");
    w.Brand = QStringLiteral("国巨");
    w.Package = QStringLiteral("0603");
    w.Barcode = QStringLiteral("690001");
    w.LookId = QStringLiteral("DZ");
    w.Unit = QStringLiteral("只");
    w.CostId = 1;
    return w;
}

int WareCount(TDatabase& db) {
    TRecordSet rs(&db);
    rs.OpenSql(QStringLiteral("select count(*) from ware"));
    return int(rs.Field(0)->AsInteger());
}

// Another workstation: saves a ware in its own transaction, and after `started` has been
// released holds the transaction open a moment before committing.
class OtherWorkstation : public QThread {
public:
    OtherWorkstation(QString connection, RWare ware)
        : connection_(std::move(connection)), ware_(std::move(ware)) {}
    // Released once the insert has run inside the open transaction, or at once if the connection
    // fails, so the test thread's acquire always returns.
    QSemaphore Started;
    // Connection or database error text; it stays empty when the other save went through.
    QString Error;

protected:
    void run() override {
        // A connection of its own under its own name, so its transaction is separate from the
        // test's.
        TDatabase db(QStringLiteral("t_other_workstation"));
        if (!db.TryConnect(connection_, &Error)) {
            Started.release();
            return;
        }
        try {
            db.InTrans([&] {
                // The test expects its own Save, which starts once Started is released, to report
                // Id 50 as a duplicate, so it must see this row after the commit that follows the
                // 300 ms sleep.
                db.LockTables({QStringLiteral("ware")});
                // The fixed Id 50 is the one the test looks for in the duplicate message.
                db.ExecSql(QStringLiteral("insert into ware(Id, Code, Name, PartNo, Brand, "
                                          "Package, CostId) values(50, :Code, :Name, :PartNo, "
                                          ":Brand, :Package, 1)"),
                           {DBParam(QStringLiteral("Code"), ware_.Code),
                            DBParam(QStringLiteral("Name"), ware_.Name),
                            DBParam(QStringLiteral("PartNo"), ware_.PartNo),
                            DBParam(QStringLiteral("Brand"), ware_.Brand),
                            DBParam(QStringLiteral("Package"), ware_.Package)});
                // Released after the insert but before the commit, so the test's Save starts while
                // this row is still uncommitted.
                Started.release();
                msleep(300);
                return true;
            });
        } catch (const EDatabaseError& e) {
            // The test requires Error to be empty, so any database error here fails it.
            Error = e.Message();
        }
    }

private:
    QString connection_;
    RWare ware_;
};

}  // namespace

class WareSetTest : public QObject {
    Q_OBJECT
private slots:
    void init();
    void cleanup();
    void newWareGetsNextKey();
    void duplicateRule_data();
    void duplicateRule();
    void duplicateRuleSeesAnotherWorkstationsSave();
    void fieldsAndCostName();
    void classFilter_data();
    void classFilter();
    void classFilterProperty();
    void typedTextWithQuote_data();
    void typedTextWithQuote();
    void nameConditionAlone();
    void locationOnlyOnTheClient();
    void moveToClass();
    void findWare();

private:
    TDatabase* db_ = nullptr;
};

void WareSetTest::init() {
    db_ = new TDatabase(QStringLiteral("t_wareset"));
    QVERIFY(OpenFreshTestDatabase(*db_));
}

void WareSetTest::cleanup() {
    delete db_;
    db_ = nullptr;
}

// On an empty table, Save with Id 0 inserts and writes the new key back into the record: 1, then
// 2. The message stays empty on success.
void WareSetTest::newWareGetsNextKey() {
    QString message;
    RWare a = NewWare(QStringLiteral("A"), QStringLiteral("电阻"));
    QVERIFY(TWareSet::Save(a, message, *db_));
    QCOMPARE(a.Id, 1);
    QVERIFY(message.isEmpty());
    RWare b = NewWare(QStringLiteral("B"), QStringLiteral("电容"));
    // Only InPrice is set, so the read-back shows one stored number next to a null OutPrice.
    b.InPrice = 2.5;
    QVERIFY(TWareSet::Save(b, message, *db_));
    QCOMPARE(b.Id, 2);

    // An update keeps the key; Null numbers stay Null.
    b.Name = QStringLiteral("电容2");
    QVERIFY(TWareSet::Save(b, message, *db_));
    QCOMPARE(b.Id, 2);
    RWare read;
    QVERIFY(TWareSet::FindWare(2, read, *db_));
    QCOMPARE(read.Name, QStringLiteral("电容2"));
    QCOMPARE(read.InPrice.toDouble(), 2.5);
    QVERIFY(read.OutPrice.isNull());
    QVERIFY(read.ClassId.isNull());
    QCOMPARE(WareCount(*db_), 2);

    // An update of a ware that is gone affects no row and reports it.
    RWare gone = NewWare(QStringLiteral("G"), QStringLiteral("无"));
    // Id 77 is not in the table: Save returns false and leaves the Id as it was.
    gone.Id = 77;
    QVERIFY(!TWareSet::Save(gone, message, *db_));
    QCOMPARE(gone.Id, 77);
}

// Each row starts from the stored DZ-1 ware. It either adds a new copy or edits the stored ware X
// into a copy, then changes one field. A different barcode or look-up code is still refused, while
// a different code, brand, package or part number saves.
void WareSetTest::duplicateRule_data() {
    QTest::addColumn<bool>("edit");  // change the second ware instead of adding a new one
    QTest::addColumn<QString>("field");
    QTest::addColumn<bool>("saved");
    QTest::newRow("new, all five equal") << false << QString() << false;
    QTest::newRow("edited, all five equal") << true << QString() << false;
    QTest::newRow("new, other barcode") << false << "Barcode" << false;
    QTest::newRow("edited, other look-up code") << true << "LookId" << false;
    QTest::newRow("new, other code") << false << "Code" << true;
    QTest::newRow("new, other brand") << false << "Brand" << true;
    QTest::newRow("edited, other package") << true << "Package" << true;
    QTest::newRow("edited, other part number") << true << "PartNo" << true;
}

void WareSetTest::duplicateRule() {
    QFETCH(bool, edit);
    QFETCH(QString, field);
    QFETCH(bool, saved);
    QString message;
    RWare first = NewWare(QStringLiteral("DZ-1"), QStringLiteral("电阻"));
    QVERIFY(TWareSet::Save(first, message, *db_));
    RWare other = NewWare(QStringLiteral("X"), QStringLiteral("其它"));
    QVERIFY(TWareSet::Save(other, message, *db_));

    RWare w = NewWare(QStringLiteral("DZ-1"), QStringLiteral("电阻"));
    // Editing takes X's Id, so the update would turn X into a copy of first; on refusal X must
    // still hold code X.
    if (edit)
        w.Id = other.Id;
    const QString changed = QStringLiteral("变");
    if (field == QLatin1String("Barcode"))
        w.Barcode = changed;
    else if (field == QLatin1String("LookId"))
        w.LookId = changed;
    else if (field == QLatin1String("Code"))
        w.Code = changed;
    else if (field == QLatin1String("Brand"))
        w.Brand = changed;
    else if (field == QLatin1String("Package"))
        w.Package = changed;
    else if (field == QLatin1String("PartNo"))
        w.PartNo = changed;
    // On refusal the Id must stay as it was: 0 for a new ware, X's Id for an edit.
    const int idBefore = w.Id;

    QCOMPARE(TWareSet::Save(w, message, *db_), saved);
    // Only a new ware that saves adds a row (3); an edit or a refusal leaves 2.
    QCOMPARE(WareCount(*db_), saved && !edit ? 3 : 2);
    if (saved) {
        QVERIFY(message.isEmpty());
        return;
    }
    QCOMPARE(w.Id, idBefore);
    // The message names the Id of the ware already stored (first.Id), not the one being saved.
    QCOMPARE(message,
             QStringLiteral("\r\n对不起,已经存在该记录\t\t\r\nDZ-1\r\n电阻\r\n10K\r\n国巨\r\n"
                            "0603\r\n请检查确认Id=%1后重试!")
                 .arg(first.Id));
    RWare stored;
    QVERIFY(TWareSet::FindWare(other.Id, stored, *db_));
    QCOMPARE(stored.Code, QStringLiteral("X"));
}

void WareSetTest::duplicateRuleSeesAnotherWorkstationsSave() {
    // The same ware entered at two workstations at once is stored once.
    const RWare typed = NewWare(QStringLiteral("DZ-1"), QStringLiteral("电阻"));
    OtherWorkstation other(db_->ConnectionString(), typed);
    other.start();
    // Blocks until the other thread has inserted Id 50 in its still-open transaction, or has
    // failed to connect.
    other.Started.acquire();
    RWare w = typed;
    QString message;
    const bool saved = TWareSet::Save(w, message, *db_);
    // Waits for the other thread to finish before its error and the table are checked.
    QVERIFY(other.wait());
    QVERIFY2(other.Error.isEmpty(), qPrintable(other.Error));
    QVERIFY(!saved);
    QVERIFY(message.contains(QStringLiteral("请检查确认Id=50后重试!")));
    // Only the other workstation's row is stored.
    QCOMPARE(WareCount(*db_), 1);
}

// Open reads all five wares with their class and cost data. The cost name for CostId 1 comes from
// data the fresh test database already holds, because AddTree adds none.
void WareSetTest::fieldsAndCostName() {
    AddTree(*db_);
    TWareSet set(db_);
    QCOMPARE(set.Open(), 5);
    QVERIFY(set.Locate(QStringLiteral("Id"), 2));
    const RWare w = set.AsData();
    QCOMPARE(w.ClassId.toInt(), 2);
    QCOMPARE(w.CataCode, QStringLiteral("3.4."));
    QCOMPARE(w.CataName, QStringLiteral("三四"));
    QCOMPARE(w.CataPath, QStringLiteral("三四"));
    QCOMPARE(w.CostId, 1);
    QCOMPARE(w.CostName, QStringLiteral("移动加权平均法"));
    QCOMPARE(set.CodeFld->DisplayLabel, QStringLiteral("货号"));
    QVERIFY(!set.IdFld->Visible);
    // Ware 5 is unclassified, so its ClassId is null and its class name is empty.
    QVERIFY(set.Locate(QStringLiteral("Id"), 5));
    QVERIFY(set.AsData().ClassId.isNull());
    QVERIFY(set.AsData().CataName.isEmpty());
}

// The sys- codes select classified, unclassified or all wares; an empty code sets no class
// condition. Each row lists the codes expected in Id order.
void WareSetTest::classFilter_data() {
    QTest::addColumn<QString>("cataCode");
    QTest::addColumn<QStringList>("codes");
    QTest::newRow("class and descendants, not 33.") << "3." << QStringList{"W3", "W34", "W349"};
    QTest::newRow("inner class") << "3.4." << QStringList{"W34", "W349"};
    QTest::newRow("33.") << "33." << QStringList{"W33"};
    QTest::newRow("classified") << "sys-classed" << QStringList{"W3", "W34", "W349", "W33"};
    QTest::newRow("unclassified") << "sys-nulled" << QStringList{"W0"};
    QTest::newRow("all") << "sys-all" << QStringList{"W3", "W34", "W349", "W33", "W0"};
    QTest::newRow("none chosen") << "" << QStringList{"W3", "W34", "W349", "W33", "W0"};
}

// The same condition runs on the server through Search and on the client through ApplyFilter over
// the 5 opened rows; both must give the codes of the row.
void WareSetTest::classFilter() {
    QFETCH(QString, cataCode);
    QFETCH(QStringList, codes);
    AddTree(*db_);
    RWareWhere where;
    where.Cata.Code = cataCode;

    TWareSet server(db_);
    QCOMPARE(server.Search(where), codes.size());
    QCOMPARE(Codes(server), codes);

    TWareSet client(db_);
    QCOMPARE(client.Open(), 5);
    TWareWhere w;
    w.Assign(where);
    client.ApplyFilter(w);
    QCOMPARE(Codes(client), codes);
    // Filtered is true only when the condition narrows the rows, so sys-all and the empty code
    // leave it off.
    QCOMPARE(client.Filtered(), !cataCode.isEmpty() && cataCode != QLatin1String("sys-all"));
}

// SetClassId and SetWareCode combine. Code "4" then keeps W34 and W349 inside 3., and also
// overall, since W33 and W0 contain no 4. Clearing both filters removes the filter.
void WareSetTest::classFilterProperty() {
    AddTree(*db_);
    TWareSet set(db_);
    set.Open();
    set.SetClassId(QStringLiteral("3."));
    QCOMPARE(Codes(set), (QStringList{"W3", "W34", "W349"}));
    set.SetWareCode(QStringLiteral("4"));
    QCOMPARE(Codes(set), (QStringList{"W34", "W349"}));
    set.SetClassId(QString());
    QCOMPARE(Codes(set), (QStringList{"W34", "W349"}));
    set.SetWareCode(QString());
    QCOMPARE(set.RecordCount(), 5);
    QVERIFY(!set.Filtered());
}

// Typed text with apostrophes must match literally: "O'Br" finds the O'Brien ware, and the other
// two texts match neither ware.
void WareSetTest::typedTextWithQuote_data() {
    QTest::addColumn<QString>("typed");
    QTest::addColumn<int>("found");
    QTest::newRow("apostrophe in the name") << "O'Br" << 1;
    QTest::newRow("injection attempt") << "x' or '1'='1" << 0;
    QTest::newRow("doubled apostrophe") << "''" << 0;
}

void WareSetTest::typedTextWithQuote() {
    QFETCH(QString, typed);
    QFETCH(int, found);
    AddWare(*db_, 1, QVariant(), QStringLiteral("Q1"), QStringLiteral("O'Brien 扳手"));
    AddWare(*db_, 2, QVariant(), QStringLiteral("Q2"), QStringLiteral("普通扳手"));
    PromptRecorder rec;
    RWareWhere where;
    where.WareName = typed;
    TWareSet server(db_);
    QCOMPARE(server.Search(where), found);
    // No prompt may be raised, so the quote causes no error that reaches the user.
    QVERIFY(rec.Prompts.isEmpty());

    TWareSet client(db_);
    client.Open();
    TWareWhere w;
    w.Assign(where);
    client.ApplyFilter(w);
    QCOMPARE(client.RecordCount(), found);
    // SetWareName is a third way in, and it must give the same count.
    client.SetWareName(typed);
    QCOMPARE(client.RecordCount(), found);
}

// With only a name, SqlText is one like clause with the text wrapped in %. After Reset, both the
// SQL text and the client filter text are empty.
void WareSetTest::nameConditionAlone() {
    TWareWhere w;
    w.WareNameFld->SetValue(QStringLiteral("abc"));
    QCOMPARE(w.SqlText(TDialect(TBackend::SQLite)), QStringLiteral("w.Name like '%abc%'"));
    w.Reset();
    QVERIFY(w.SqlText(TDialect(TBackend::SQLite)).isEmpty());
    QVERIFY(w.FilterText().isEmpty());
}

// Location has no server condition, so Search returns all 5 wares; only ApplyFilter keeps the
// locations containing "B-", namely W349 and W33.
void WareSetTest::locationOnlyOnTheClient() {
    AddTree(*db_);
    RWareWhere where;
    where.Location = QStringLiteral("B-");
    TWareSet set(db_);
    QCOMPARE(set.Search(where), 5);
    TWareWhere w;
    w.Assign(where);
    set.ApplyFilter(w);
    QCOMPARE(Codes(set), (QStringList{"W349", "W33"}));
}

// MoveToClass changes the class fields of the current row and the stored ware together, as the
// read-back through FindWare shows.
void WareSetTest::moveToClass() {
    AddTree(*db_);
    TWareSet set(db_);
    set.Open();
    QVERIFY(set.Locate(QStringLiteral("Id"), 5));
    RWareCata cata;
    cata.Id = 4;
    cata.Code = QStringLiteral("33.");
    cata.Name = QStringLiteral("三三");
    QVERIFY(set.MoveToClass(cata));
    QCOMPARE(set.ClassIdFld->AsInteger(), 4);
    QCOMPARE(set.CataNameFld->AsString(), QStringLiteral("三三"));
    QCOMPARE(set.AsData().CataCode, QStringLiteral("33."));
    RWare stored;
    QVERIFY(TWareSet::FindWare(5, stored, *db_));
    QCOMPARE(stored.ClassId.toInt(), 4);

    // Id -1 with sys-nulled unclassifies: ClassId becomes null in the row and in the table, and
    // the class name becomes empty.
    RWareCata none;
    none.Id = -1;
    none.Code = QStringLiteral("sys-nulled");
    none.Name = QStringLiteral("未分类");
    QVERIFY(set.MoveToClass(none));
    QVERIFY(set.ClassIdFld->IsNull());
    QVERIFY(set.CataNameFld->AsString().isEmpty());
    QVERIFY(TWareSet::FindWare(5, stored, *db_));
    QVERIFY(stored.ClassId.isNull());

    // A set that found nothing has no current row, so MoveToClass returns false.
    TWareSet empty(db_);
    QVERIFY(!empty.SelectById(99));
    QVERIFY(!empty.MoveToClass(cata));
}

// FindWare fills the class code through the ware's class, and returns false for an unknown Id, as
// SelectById does.
void WareSetTest::findWare() {
    AddTree(*db_);
    RWare w;
    QVERIFY(TWareSet::FindWare(3, w, *db_));
    QCOMPARE(w.Code, QStringLiteral("W349"));
    QCOMPARE(w.CataCode, QStringLiteral("3.4.9."));
    QVERIFY(!TWareSet::FindWare(42, w, *db_));
    TWareSet set(db_);
    QVERIFY(set.SelectById(3));
    QVERIFY(!set.SelectById(42));
}

LUMORA_TEST_MAIN(WareSetTest)
#include "db_wareset.moc"
