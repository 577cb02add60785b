/*
 * Checks that TPickEdit holds one record of one kind at a time. Setting a class, ware, supplier or
 * client replaces whatever was held, every other kind then reads back with Id 0, and Clear empties
 * both the text and the record. It also checks that reads return copies and that TBillGrid is a
 * TqzBillGrid under its own class name.
 */
#include <QtTest/QTest>

#include "masterdata/ui/BillGrid.h"
#include "masterdata/ui/PickEdit.h"
#include "support/UiTestMain.h"

namespace {

// The Ids the box reads for each kind: class, ware, supplier, client.
QList<int> HeldIds(const TPickEdit& box) {
    // The order here (class, ware, supplier, client) must match the ids column in
    // holdsOneRecord_data.
    return {box.WareCata().Id, box.Ware().Id, box.Supplier().Id, box.Client().Id};
}

}  // namespace

class PickEditTest : public QObject {
    Q_OBJECT
private slots:
    void holdsOneRecord_data();
    void holdsOneRecord();
    void emptyRecordWhenNoneHeld();
    void billGridIsTheDocumentGrid();
};

void PickEditTest::holdsOneRecord_data() {
    QTest::addColumn<int>("kind");
    QTest::addColumn<QList<int>>("ids");
    // Each row expects Id 7 in the slot of its own kind and 0 in the other three.
    QTest::newRow("class") << 0 << QList<int>{7, 0, 0, 0};
    QTest::newRow("ware") << 1 << QList<int>{0, 7, 0, 0};
    QTest::newRow("supplier") << 2 << QList<int>{0, 0, 7, 0};
    QTest::newRow("client") << 3 << QList<int>{0, 0, 0, 7};
}

void PickEditTest::holdsOneRecord() {
    QFETCH(int, kind);
    QFETCH(QList<int>, ids);
    TPickEdit box;
    // Something else held before: writing replaces it.
    RWare before;
    before.Id = 3;
    // A ware with Id 3 is held first; even in the ware case the expected Id is 7, so the new
    // record replaces it.
    box.SetWare(before);
    RWareCata cata;
    cata.Id = 7;
    cata.Code = QStringLiteral("1.");
    RWare ware;
    ware.Id = 7;
    ware.Name = QStringLiteral("螺丝");
    RClient partner;
    partner.Id = 7;
    partner.Name = QStringLiteral("华南");
    switch (kind) {
        case 0:
            box.SetWareCata(cata);
            break;
        case 1:
            box.SetWare(ware);
            break;
        case 2:
            box.SetSupplier(partner);
            break;
        // Kind 3, the client.
        default:
            box.SetClient(partner);
            break;
    }
    QCOMPARE(HeldIds(box), ids);
    QVERIFY(box.HasRecord());
    // Text set by hand must also be cleared by Clear.
    box.setText(QStringLiteral("shown"));
    box.Clear();
    QVERIFY(box.text().isEmpty());
    QVERIFY(!box.HasRecord());
    QCOMPARE(HeldIds(box), (QList<int>{0, 0, 0, 0}));
}

void PickEditTest::emptyRecordWhenNoneHeld() {
    TPickEdit box;
    const RWare ware = box.Ware();
    QCOMPARE(ware.Id, 0);
    // Fields left unset in an empty ware read as null values, not zeros.
    QVERIFY(ware.ClassId.isNull());
    QVERIFY(ware.InPrice.isNull());
    QVERIFY(ware.Name.isEmpty());
    // A copy: changing what was read leaves the held record alone.
    RWare held;
    held.Id = 2;
    held.Name = QStringLiteral("A");
    box.SetWare(held);
    RWare copy = box.Ware();
    copy.Name = QStringLiteral("B");
    QCOMPARE(box.Ware().Name, QStringLiteral("A"));
}

void PickEditTest::billGridIsTheDocumentGrid() {
    TBillGrid grid;
    // The cast succeeds only if TBillGrid derives from TqzBillGrid, and the class name shows that
    // TBillGrid has its own meta-object.
    QVERIFY(qobject_cast<TqzBillGrid*>(&grid));
    QCOMPARE(QString::fromLatin1(grid.metaObject()->className()), QStringLiteral("TBillGrid"));
}

LUMORA_UI_TEST_MAIN(PickEditTest)
#include "ui_pickedit.moc"
