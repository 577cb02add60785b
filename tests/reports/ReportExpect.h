#pragma once

#include <QString>
#include <QStringList>
#include <QVariant>
#include <QtTest/QTest>

#include "data/DataSet.h"

// Compares the current row of a set with an expectation written as "Field=value ...": a
// number, "-" for an empty (null) value, a date as YYYY-MM-DD, or a text (without blanks).
// Fields not named are not checked. Returns the differences, empty when the row matches.
inline QString RowDifferences(const TDataSet& set, const QString& expected) {
    QStringList differences;
    for (const QString& item : expected.split(QLatin1Char(' '), Qt::SkipEmptyParts)) {
        const QString name = item.section(QLatin1Char('='), 0, 0);
        const QString value = item.section(QLatin1Char('='), 1);
        const TField* f = set.FindField(name);
        if (!f) {
            differences << QStringLiteral("no field %1").arg(name);
            continue;
        }
        QString actual;
        bool same;
        if (f->IsNull()) {
            actual = QStringLiteral("-");
            same = value == actual;
        } else if (f->Kind() == TFieldKind::DateTime) {
            actual = f->AsDate().toString(Qt::ISODate);
            same = value == actual;
        } else if (f->Kind() == TFieldKind::Text || f->Kind() == TFieldKind::Memo) {
            actual = f->AsString();
            same = value == actual;
        } else {
            actual = QString::number(f->AsFloat());
            same = qAbs(f->AsFloat() - value.toDouble()) < 1e-9 && value != QLatin1String("-");
        }
        if (!same)
            differences << QStringLiteral("%1=%2 (expected %3)").arg(name, actual, value);
    }
    return differences.join(QLatin1Char(' '));
}

// Moves to the row whose field holds the key; fails the test when there is none.
inline bool LocateRow(TDataSet& set, const QString& field, const QVariant& key) {
    if (set.Locate(field, key))
        return true;
    QTest::qFail(qPrintable(QStringLiteral("no row with %1=%2").arg(field, key.toString())),
                 __FILE__, __LINE__);
    return false;
}
