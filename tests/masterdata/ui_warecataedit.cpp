/*
 * Tests the ware-class editing form against a fresh database seeded by init with the tree A[B,
 * C[D]], E. Each test builds a TWarecataEditFrm over db_ and works on its tree widget tvClass1,
 * either directly or through the form's buttons. It then checks the numbering the form computes,
 * whether a move is accepted, or the wareclass rows left after a save. Codes are dotted SlfId
 * paths in pre-order, so moving or deleting a class renumbers every class after it. The tests
 * script question answers through prompts_->Answers and read shown messages back through Last().
 */
#include <QLabel>
#include <QPushButton>
#include <QSqlQuery>
#include <QTreeWidget>
#include <QtTest/QTest>

#include "data/KeyValue2.h"
#include "masterdata/WareCataSet.h"
#include "masterdata/ui/WarecataEditFrm.h"
#include "support/StockFixture.h"
#include "support/UiTestMain.h"
#include "widgets/ui/qzEdit.h"

namespace {

// Stores a tree given as "name/parentIndex" per class in pre-order (-1: at the top).
void StoreTree(TDatabase& db, const QStringList& rows) {
    RWareCatas tree;
    for (const QString& row : rows) {
        const QStringList parts = row.split(QLatin1Char('/'));
        RWareCata record;
        record.Name = parts[0];
        // SlfId is the 1-based position in the list, so a parent index must point to an earlier
        // row; a negative index gives PrtId 0, a top-level class.
        record.SlfId = int(tree.size()) + 1;
        const int parent = parts[1].toInt();
        record.PrtId = parent < 0 ? 0 : tree[parent].SlfId;
        // The code is the parent's code plus this SlfId and a dot: "D/2" has SlfId 4, and its
        // parent C has code "1.3.", so D gets "1.3.4.".
        record.Code =
            (parent < 0 ? QString() : tree[parent].Code) + QStringLiteral("%1.").arg(record.SlfId);
        tree << record;
    }
    // QVERIFY only returns from this helper, so a failed save is reported but init still goes on.
    QVERIFY(TWareCataSet::SaveTree(tree, db));
}

// The stored classes as "Name:Code" in SlfId order.
QStringList StoredCodes(TDatabase& db) {
    QSqlQuery q = db.NewQuery();
    // Ordering by SlfId gives the saved pre-order, not the insertion order of Id.
    db.RunQuery(q, QStringLiteral("select Name, Code from wareclass order by SlfId"), {});
    QStringList rows;
    while (q.next())
        rows << q.value(0).toString() + QLatin1Char(':') + q.value(1).toString();
    return rows;
}

// Gives the Id of the first row with this name, or 0 when there is none; the seeded names are all
// distinct.
int StoredId(TDatabase& db, const QString& name) {
    QSqlQuery q = db.NewQuery();
    db.RunQuery(q, QStringLiteral("select Id from wareclass where Name=:Name"),
                {DBParam(QStringLiteral("Name"), name)});
    return q.next() ? q.value(0).toInt() : 0;
}

// Exact, recursive match on column 0, so any depth is found; with duplicate names the first hit
// wins, and nullptr means no node.
QTreeWidgetItem* Node(QTreeWidget* tree, const QString& name) {
    const QList<QTreeWidgetItem*> found =
        tree->findItems(name, Qt::MatchExactly | Qt::MatchRecursive);
    return found.isEmpty() ? nullptr : found.first();
}

}  // namespace

class WarecataEditTest : public QObject {
    Q_OBJECT
private slots:
    void init();
    void cleanup();
    void savingNumbersInDisplayOrder();
    void dropRules_data();
    void dropRules();
    void moveKeepsIdsAndWares();
    void blankNameStopsTheSave();
    void addAndDelete_data();
    void addAndDelete();
    void reopensOnTheLastSelectedClass();

private:
    TDatabase* db_ = nullptr;
    PromptRecorder* prompts_ = nullptr;
};

void WarecataEditTest::init() {
    // Each test opens its own fresh database, so a tree saved by one test never reaches the next.
    db_ = new TDatabase(QStringLiteral("t_warecataedit"));
    QVERIFY(OpenFreshTestDatabase(*db_));
    prompts_ = new PromptRecorder;
    // A[B, C[D]], E
    StoreTree(*db_, {"A/-1", "B/0", "C/0", "D/2", "E/-1"});
}

void WarecataEditTest::cleanup() {
    delete prompts_;
    delete db_;
}

// NumberTree walks the widget in display order and derives SlfId, PrtId and Code from the position
// of each node, without reading them from the database.
void WarecataEditTest::savingNumbersInDisplayOrder() {
    TWarecataEditFrm frm(nullptr, db_);
    QCOMPARE(frm.windowTitle(), QStringLiteral("分类"));
    QCOMPARE(frm.lblHint1->text(), QStringLiteral("可以拖动项目排列顺序"));
    RWareCatas tree;
    QList<QTreeWidgetItem*> nodes;
    QVERIFY(frm.NumberTree(tree, nodes));
    QStringList rows;
    for (const RWareCata& r : tree)
        rows << QStringLiteral("%1:%2:%3:%4").arg(r.Name).arg(r.SlfId).arg(r.PrtId).arg(r.Code);
    QCOMPARE(rows,
             (QStringList{"A:1:0:1.", "B:2:1:1.2.", "C:3:1:1.3.", "D:4:3:1.3.4.", "E:5:0:5."}));
    // edtParent1 shows the ancestors of the selected node, each followed by a backslash, so D
    // under A and C gives "A\C\".
    frm.tvClass1->setCurrentItem(Node(frm.tvClass1, "D"));
    QCOMPARE(frm.edtParent1->text(), QStringLiteral("A\\C\\"));
    QCOMPARE(frm.edtName1->text(), QStringLiteral("D"));
}

// Dropping a node on itself, on its current parent or on any of its descendants is refused, so the
// stored codes stay as seeded.
void WarecataEditTest::dropRules_data() {
    QTest::addColumn<QString>("node");
    QTest::addColumn<QString>("target");  // empty: the empty space below the tree
    QTest::addColumn<bool>("moved");
    QTest::addColumn<QStringList>("codes");
    const QStringList unchanged{"A:1.", "B:1.2.", "C:1.3.", "D:1.3.4.", "E:5."};
    QTest::newRow("on itself") << "C"
                               << "C" << false << unchanged;
    QTest::newRow("on its parent") << "C"
                                   << "A" << false << unchanged;
    QTest::newRow("under its child") << "A"
                                     << "C" << false << unchanged;
    QTest::newRow("under its grandchild") << "A"
                                          << "D" << false << unchanged;
    // C and D now follow E in pre-order, so A=1, B=2, E=3, C=4 and D=5 give C the code "3.4." and
    // D the code "3.4.5.".
    QTest::newRow("under another class")
        << "C"
        << "E" << true << QStringList{"A:1.", "B:1.2.", "E:3.", "C:3.4.", "D:3.4.5."};
    // A null target puts D at the top level after E, so E moves up to 4 and D becomes 5.
    QTest::newRow("to the top") << "D"
                                << "" << true
                                << QStringList{"A:1.", "B:1.2.", "C:1.3.", "E:4.", "D:5."};
}

void WarecataEditTest::dropRules() {
    QFETCH(QString, node);
    QFETCH(QString, target);
    QFETCH(bool, moved);
    QFETCH(QStringList, codes);
    TWarecataEditFrm frm(nullptr, db_);
    // An empty target string means the empty space below the tree, which MoveNode receives as
    // nullptr.
    QCOMPARE(frm.MoveNode(Node(frm.tvClass1, node),
                          target.isEmpty() ? nullptr : Node(frm.tvClass1, target)),
             moved);
    QCOMPARE(frm.Modified(), moved);
    // The save runs even when nothing moved, to show that saving an unchanged tree rewrites the
    // same codes.
    QVERIFY(frm.SaveTree());
    QCOMPARE(StoredCodes(*db_), codes);
}

// Saving a move renumbers SlfId and Code but keeps each class's Id, so ware 1, classified under D,
// still points to D after C and D move under E.
void WarecataEditTest::moveKeepsIdsAndWares() {
    const int c = StoredId(*db_, "C");
    const int d = StoredId(*db_, "D");
    TStockFixture f(*db_);
    f.Ware(1, 1);
    f.Classify(1, d);
    TWarecataEditFrm frm(nullptr, db_);
    QVERIFY(frm.MoveNode(Node(frm.tvClass1, "C"), Node(frm.tvClass1, "E")));
    frm.show();
    // OK saves and hides the form; the Ids are read only after it has closed.
    frm.OkButton()->click();
    QVERIFY(!frm.isVisible());
    QCOMPARE(StoredId(*db_, "C"), c);
    QCOMPARE(StoredId(*db_, "D"), d);
    QSqlQuery q = db_->NewQuery();
    db_->RunQuery(q, QStringLiteral("select ClassId from ware where Id=1"), {});
    QVERIFY(q.next());
    QCOMPARE(q.value(0).toInt(), d);
}

void WarecataEditTest::blankNameStopsTheSave() {
    TWarecataEditFrm frm(nullptr, db_);
    frm.show();
    QTreeWidgetItem* b = Node(frm.tvClass1, "B");
    frm.tvClass1->setCurrentItem(b);
    // Ctrl+A selects the whole name, so the space replaces it rather than being appended.
    QTest::keyClick(frm.edtName1, Qt::Key_A, Qt::ControlModifier);
    QTest::keyClick(frm.edtName1, Qt::Key_Space);
    // Edits go straight into the selected node's text and mark the form modified.
    QCOMPARE(b->text(0), QStringLiteral(" "));
    QVERIFY(frm.Modified());
    // Moving off B before OK shows that the blank check covers every node: the form reselects B
    // instead of saving.
    frm.tvClass1->setCurrentItem(Node(frm.tvClass1, "E"));
    frm.OkButton()->click();
    QVERIFY(frm.isVisible());
    QCOMPARE(prompts_->Last(), QStringLiteral("\r\n分类名称不能是空白,必须填写.\t"));
    QCOMPARE(frm.tvClass1->currentItem(), b);
    QCOMPARE(StoredCodes(*db_), (QStringList{"A:1.", "B:1.2.", "C:1.3.", "D:1.3.4.", "E:5."}));
    // Cancel drops the change.
    frm.CancelButton()->click();
    QVERIFY(!frm.isVisible());
    // Index 1 is B in SlfId order, so this shows that Cancel wrote nothing.
    QCOMPARE(StoredCodes(*db_).at(1), QStringLiteral("B:1.2."));
}

// Deleting C also removes D, giving A=1, B=2, E=3 and the new class under E 4, so "3.4."; deleting
// leaf B gives A=1, C=2, D=3, E=4 and the new class 5.
void WarecataEditTest::addAndDelete_data() {
    QTest::addColumn<QString>("selected");
    QTest::addColumn<QString>("question");
    QTest::addColumn<QStringList>("codes");
    QTest::newRow("with children") << "C"
                                   << "\r\r\n确定要删除 C 及其以下所有子项吗?"
                                   << QStringList{"A:1.", "B:1.2.", "E:3.", "新的分类:3.4."};
    QTest::newRow("leaf") << "B"
                          << "\r\r\n确定要删除 B 吗?"
                          << QStringList{"A:1.", "C:1.2.", "D:1.2.3.", "E:4.", "新的分类:4.5."};
}

void WarecataEditTest::addAndDelete() {
    QFETCH(QString, selected);
    QFETCH(QString, question);
    QFETCH(QStringList, codes);
    const int wareClass = StoredId(*db_, "D");
    TStockFixture f(*db_);
    f.Ware(1, 1);
    f.Classify(1, wareClass);
    TWarecataEditFrm frm(nullptr, db_);
    frm.tvClass1->setCurrentItem(Node(frm.tvClass1, "E"));
    // AddClick adds "新的分类" as a child of the current node and selects the name in edtName1 so it
    // can be typed over.
    QTreeWidgetItem* added = frm.AddClick();
    QCOMPARE(added->parent(), Node(frm.tvClass1, "E"));
    QCOMPARE(frm.edtName1->selectedText(), QStringLiteral("新的分类"));
    frm.tvClass1->setCurrentItem(Node(frm.tvClass1, selected));
    // Answers are used in order, one per question: the first delete is refused and the node stays,
    // the second is confirmed.
    prompts_->Answers = {false, true};
    QVERIFY(!frm.DeleteClick());
    QVERIFY(Node(frm.tvClass1, selected));
    QVERIFY(frm.DeleteClick());
    QCOMPARE(prompts_->Last(), question);
    QVERIFY(!Node(frm.tvClass1, selected));
    // SaveTree also writes the new class's Id back into its node record, which is checked after
    // the save.
    QVERIFY(frm.SaveTree());
    QCOMPARE(StoredCodes(*db_), codes);
    // The new class got its Id back.
    QVERIFY(TWarecataEditFrm::Record(added).Id > 0);
    // Wares of a deleted class are unclassified.
    QSqlQuery q = db_->NewQuery();
    db_->RunQuery(q, QStringLiteral("select ClassId from ware where Id=1"), {});
    QVERIFY(q.next());
    // Ware 1 sits in D, so its ClassId becomes NULL only when C, together with D, is deleted.
    QCOMPARE(q.value(0).isNull(), selected == "C");
}

// Closing with Cancel still stores the selected class's Id under key 41, and a new form selects
// that class on opening; the inner block ends the first form before the key is read.
void WarecataEditTest::reopensOnTheLastSelectedClass() {
    {
        TWarecataEditFrm frm(nullptr, db_);
        frm.show();
        frm.tvClass1->setCurrentItem(Node(frm.tvClass1, "D"));
        frm.CancelButton()->click();
    }
    QCOMPARE(TKeyValue2(db_).ReadInt(41), StoredId(*db_, "D"));
    TWarecataEditFrm frm(nullptr, db_);
    QCOMPARE(frm.tvClass1->currentItem(), Node(frm.tvClass1, "D"));
    QCOMPARE(frm.edtParent1->text(), QStringLiteral("A\\C\\"));
}

LUMORA_UI_TEST_MAIN(WarecataEditTest)
#include "ui_warecataedit.moc"
