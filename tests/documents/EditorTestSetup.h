#pragma once

#include <QApplication>
#include <QList>
#include <QPointer>

#include "DocumentFixture.h"
#include "data/AppSettings.h"
#include "data/NumberFormats.h"
#include "documents/ui/BillFrm.h"
#include "support/TestSupport.h"

// Where every document editor test starts: a fresh application database with the document
// company, "sa" logged in, two decimals for quantities and three for prices, duplicate wares
// allowed and no stock check. False when the database could not be made.
inline bool StartEditorTest() {
    if (!OpenFreshTestDatabase(AppDatabase()))
        return false;
    AddDocumentFixture(AppDatabase());
    LogInAs(QStringLiteral("sa"));
    SetNumberFormats(2, 3);
    AppSettings().AllowDuplicateWares = true;
    AppSettings().NegativeStockControl = 0;
    return true;
}

// Closes every document editor a test left open (with its finder and picker).
inline void CloseEditors() {
    QList<QPointer<TBillFrm>> editors;
    for (QWidget* w : QApplication::topLevelWidgets())
        if (auto* frm = qobject_cast<TBillFrm*>(w))
            editors << frm;
    for (const QPointer<TBillFrm>& frm : editors)
        delete frm.data();
}
