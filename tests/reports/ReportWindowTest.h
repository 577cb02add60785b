#pragma once

#include <QDate>
#include <QVariant>
#include <QtTest/QTest>

#include "data/DataSet.h"
#include "data/QuerySet.h"
#include "masterdata/ui/RefComboBox.h"

// The demo company's documents lie in these months.
inline const QDate DemoBegin(2026, 9, 1);
inline const QDate DemoEnd(2026, 11, 30);

// Every row and field of the table a window shows equal those of the calculator's own table
// for the same conditions (in view order).
inline void CompareTables(const TDataSet& shown, const TDataSet& expected) {
    QVERIFY(shown.Active());
    QCOMPARE(shown.FieldCount(), expected.FieldCount());
    QCOMPARE(shown.RecordCount(), expected.RecordCount());
    for (int f = 0; f < expected.FieldCount(); ++f) {
        QCOMPARE(shown.Field(f)->FieldName(), expected.Field(f)->FieldName());
        for (int row = 0; row < expected.RecordCount(); ++row) {
            const QVariant a = shown.ValueAt(row, f);
            const QVariant b = expected.ValueAt(row, f);
            if (a != b)
                QFAIL(qPrintable(
                    QStringLiteral("row %1 %2: %3, the calculator %4")
                        .arg(row)
                        .arg(expected.Field(f)->FieldName(), a.toString(), b.toString())));
        }
    }
}

// Picks the item of the warehouse (-1: "(全部)") in a warehouse box, as the user would.
inline void ChooseHouse(TRefComboBox* box, int house) {
    const int index = box->findData(house, TRefComboBox::IdRole);
    QVERIFY(index >= 0);
    box->setCurrentIndex(index);
}

// The first column of a statement's first row, 0 when there is none.
inline int FirstInt(TDatabase& db, const QString& sql) {
    TRecordSet rs(&db);
    if (rs.OpenSql(sql) < 1)
        return 0;
    return int(rs.Field(0)->IntegerAt(0));
}
