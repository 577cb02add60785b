/*
 * Tests TWareClassTree, a tree widget that puts ware classes under fixed nodes: a root "全部" whose
 * children are "已分类", which holds the classes, and "未分类". Classes builds records from
 * "slf:prt:name" text with Id 100+SlfId and Code "c<SlfId>", and Outline flattens the widget so a
 * whole tree can be compared as one string. The tests check placement by PrtId, the codes of the
 * fixed nodes, the top two levels staying open, selection by Code, and how a refresh from the
 * database keeps the selected class.
 */
#include <QtTest/QTest>

#include "masterdata/ui/WareClassTree.h"
#include "support/StockFixture.h"
#include "support/UiTestMain.h"

namespace {

// "slf:prt:name" per class, in SlfId order.
RWareCatas Classes(const QStringList& rows) {
    // "2:1:B" gives SlfId 2, PrtId 1, Name B, Id 102 and Code "c2".
    RWareCatas classes;
    for (const QString& row : rows) {
        const QStringList parts = row.split(QLatin1Char(':'));
        RWareCata record;
        record.SlfId = parts[0].toInt();
        record.PrtId = parts[1].toInt();
        record.Name = parts[2];
        // The offset of 100 keeps Id apart from SlfId, so a check for Id 101 shows that the Id,
        // not SlfId, is carried.
        record.Id = 100 + record.SlfId;
        record.Code = QStringLiteral("c%1").arg(record.SlfId);
        classes << record;
    }
    return classes;
}

// The tree as "name[child,child]".
QString Outline(const QTreeWidgetItem* node) {
    // A leaf returns just its text; a node with children appends them in brackets, so A with
    // children B and C gives "A[B,C]".
    QString text = node->text(0);
    if (node->childCount() == 0)
        return text;
    QStringList children;
    for (int i = 0; i < node->childCount(); ++i)
        children << Outline(node->child(i));
    return text + QLatin1Char('[') + children.join(QLatin1Char(',')) + QLatin1Char(']');
}

// Top-level items are joined with commas; after a load the only one is the root.
QString Outline(const QTreeWidget& tree) {
    QStringList tops;
    for (int i = 0; i < tree.topLevelItemCount(); ++i)
        tops << Outline(tree.topLevelItem(i));
    return tops.join(QLatin1Char(','));
}

}  // namespace

class WareClassTreeTest : public QObject {
    Q_OBJECT
private slots:
    void placesClassesUnderTheFixedNodes_data();
    void placesClassesUnderTheFixedNodes();
    void fixedNodesCarryTheirCodes();
    void topTwoLevelsStayOpen();
    void selectCode_data();
    void selectCode();
    void refreshKeepsTheSelectedClass();
};

// Every class whose parent is not in the tree sits directly under "已分类": a nameless class is left
// out and its child B moves up, as does B with the unknown PrtId 7.
void WareClassTreeTest::placesClassesUnderTheFixedNodes_data() {
    QTest::addColumn<QStringList>("classes");
    QTest::addColumn<QString>("outline");
    QTest::newRow("no classes") << QStringList() << "全部[已分类,未分类]";
    QTest::newRow("two levels") << QStringList{"1:0:A", "2:1:B", "3:1:C", "4:0:D"}
                                << "全部[已分类[A[B,C],D],未分类]";
    QTest::newRow("three levels") << QStringList{"1:0:A", "2:1:B", "3:2:C"}
                                  << "全部[已分类[A[B[C]]],未分类]";
    // A nameless class is left out; its children have no parent in the tree.
    QTest::newRow("empty name") << QStringList{"1:0:", "2:1:B", "3:0:C"}
                                << "全部[已分类[B,C],未分类]";
    QTest::newRow("unknown parent") << QStringList{"1:0:A", "2:7:B"} << "全部[已分类[A,B],未分类]";
}

// After a load the root is selected and both the root and "已分类" are expanded.
void WareClassTreeTest::placesClassesUnderTheFixedNodes() {
    QFETCH(QStringList, classes);
    QFETCH(QString, outline);
    TWareClassTree tree;
    tree.LoadTree(Classes(classes));
    QCOMPARE(Outline(tree), outline);
    QCOMPARE(tree.SelectedNode(), tree.AllNode());
    QVERIFY(tree.AllNode()->isExpanded());
    QVERIFY(tree.ClassedNode()->isExpanded());
    // Loading again replaces the nodes.
    tree.LoadTree(Classes(classes));
    QCOMPARE(Outline(tree), outline);
}

// The fixed nodes carry "sys-" codes and Id -1, which keeps them apart from real classes; with
// nothing selected, SelectedRecord gives Id 0 and an empty Code.
void WareClassTreeTest::fixedNodesCarryTheirCodes() {
    TWareClassTree tree;
    tree.LoadTree(Classes({"1:0:A"}));
    struct Expect {
        QTreeWidgetItem* Node;
        QString Code;
    };
    for (const Expect& e :
         {Expect{tree.AllNode(), "sys-all"}, Expect{tree.ClassedNode(), "sys-classed"},
          Expect{tree.NulledNode(), "sys-nulled"}}) {
        QCOMPARE(TWareClassTree::Record(e.Node).Code, e.Code);
        QCOMPARE(TWareClassTree::Record(e.Node).Id, -1);
    }
    const RWareCata a = TWareClassTree::Record(tree.ClassedNode()->child(0));
    QCOMPARE(a.Id, 101);
    QCOMPARE(a.Code, QStringLiteral("c1"));
    QCOMPARE(a.Name, QStringLiteral("A"));
    tree.clearSelection();
    QCOMPARE(tree.SelectedRecord().Id, 0);
    QVERIFY(tree.SelectedRecord().Code.isEmpty());
    QCOMPARE(tree.sizeHint().width(), 180);
}

// Collapsing the root or "已分类" is undone, while deeper classes collapse normally.
void WareClassTreeTest::topTwoLevelsStayOpen() {
    TWareClassTree tree;
    tree.LoadTree(Classes({"1:0:A", "2:1:B", "3:2:C"}));
    QTreeWidgetItem* a = tree.ClassedNode()->child(0);
    QTreeWidgetItem* b = a->child(0);
    tree.expandItem(a);
    tree.expandItem(b);
    for (QTreeWidgetItem* node : {tree.AllNode(), tree.ClassedNode()}) {
        tree.collapseItem(node);
        QVERIFY(node->isExpanded());
    }
    for (QTreeWidgetItem* node : {a, b}) {
        tree.collapseItem(node);
        QVERIFY(!node->isExpanded());
    }
    // Level counts depth from the root: 全部 is 0, 已分类 1, A 2 and B 3.
    QCOMPARE(TWareClassTree::Level(tree.AllNode()), 0);
    QCOMPARE(TWareClassTree::Level(b), 3);
}

// Fixed-node codes are found like class codes; an unknown or empty code returns false and leaves
// the root selected from the load.
void WareClassTreeTest::selectCode_data() {
    QTest::addColumn<QString>("code");
    QTest::addColumn<bool>("found");
    QTest::addColumn<QString>("selected");
    QTest::newRow("class") << "c2" << true << "B";
    QTest::newRow("nested class") << "c3" << true << "C";
    QTest::newRow("unclassified") << "sys-nulled" << true << "未分类";
    QTest::newRow("classified") << "sys-classed" << true << "已分类";
    // An unknown Code leaves the selection where it was.
    QTest::newRow("unknown") << "c9" << false << "全部";
    QTest::newRow("empty") << "" << false << "全部";
}

void WareClassTreeTest::selectCode() {
    QFETCH(QString, code);
    QFETCH(bool, found);
    QFETCH(QString, selected);
    TWareClassTree tree;
    tree.LoadTree(Classes({"1:0:A", "2:1:B", "3:2:C"}));
    QCOMPARE(tree.SelectCode(code), found);
    QCOMPARE(tree.SelectedNode()->text(0), selected);
}

// Each fixture class shows as "class <code>".
void WareClassTreeTest::refreshKeepsTheSelectedClass() {
    TDatabase db(QStringLiteral("t_wareclasstree"));
    QVERIFY(OpenFreshTestDatabase(db));
    TStockFixture f(db);
    f.WareClass(1, QStringLiteral("1."));
    f.WareClass(2, QStringLiteral("2."));
    TWareClassTree tree(nullptr, &db);
    tree.LoadTree();
    QCOMPARE(Outline(tree), QStringLiteral("全部[已分类[class 1.,class 2.],未分类]"));
    QVERIFY(tree.SelectCode(QStringLiteral("2.")));
    f.WareClass(3, QStringLiteral("3."));
    // RefreshTree reloads from the database and reselects the class that was selected before, here
    // Id 2, even though a new class has been added.
    tree.RefreshTree();
    QCOMPARE(Outline(tree), QStringLiteral("全部[已分类[class 1.,class 2.,class 3.],未分类]"));
    QCOMPARE(tree.SelectedRecord().Id, 2);
    // A class gone since: the top node stays selected.
    db.ExecSql(QStringLiteral("delete from wareclass where Id=2"), {});
    // Once the selected class has been deleted, the refresh falls back to the root.
    tree.RefreshTree();
    QCOMPARE(tree.SelectedNode(), tree.AllNode());
}

LUMORA_UI_TEST_MAIN(WareClassTreeTest)
#include "ui_wareclasstree.moc"
