#pragma once

#include <QDate>
#include <QString>
#include <QWidget>
#include <QtTest/QTest>

#include "masterdata/MasterRecords.h"
#include "masterdata/ui/PickEdit.h"
#include "masterdata/ui/RefComboBox.h"
#include "widgets/ui/qzDateTimePicker.h"
#include "widgets/ui/qzEdit.h"

// Fills one condition control of a finder or report the way a user would: typing into a box,
// choosing a combo item by its text, a date, or a partner picked (Id 1 with its name; a client
// in the stock-out windows, else a supplier).
inline void SetCondition(QWidget& window, const QString& control, const QString& value) {
    QWidget* w = window.findChild<QWidget*>(control);
    QVERIFY2(w, qPrintable(control));
    if (auto* partner = qobject_cast<TPickEdit*>(w)) {
        RClient r;
        r.Id = 1;
        r.Name = value;
        if (window.objectName().startsWith(QLatin1String("Takeout")))
            partner->SetClient(r);
        else
            partner->SetSupplier(r);
        partner->setText(value);
    } else if (auto* edit = qobject_cast<TqzEdit*>(w)) {
        edit->insert(value);  // as typed (key clicks take Latin-1 only)
    } else if (auto* combo = qobject_cast<TRefComboBox*>(w)) {
        const int index = combo->findText(value);
        QVERIFY2(index >= 0, qPrintable(value));
        combo->setCurrentIndex(index);
    } else if (auto* date = qobject_cast<TqzDateTimePicker*>(w)) {
        date->SetAsDate(QDate::fromString(value, Qt::ISODate));
    } else {
        QFAIL(qPrintable(control));
    }
}
