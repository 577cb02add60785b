/*
 * Builds the condition record of the stock lists: an end date, a warehouse, the ware class and the
 * ware text filters, plus the HideZero and Warning flags. Reset sets the defaults. Assign copies a
 * whole RWareStockWhere in one step, starting from Reset and ending with Post.
 */
#include "reports/WareStockWhere.h"

#include "data/Captions.h"

TWareStockWhere::TWareStockWhere(QObject* parent) : TCustomWhere(parent) {
    const TCaptions& c = AppCaptions();
    // Text fields get the flag true only when a caption is passed, so HouseName2 and the three
    // class fields are added with it false.
    auto text = [this](const char* name, int size, const QString& caption = QString()) {
        return AddFieldDef(TFieldKind::Text, QLatin1String(name), size, !caption.isEmpty(),
                           caption);
    };
    EndDateFld =
        AddField(TFieldKind::DateTime, QStringLiteral("EndDate"), true, QStringLiteral("截止日期"));
    HouseIdFld = AddField(TFieldKind::Integer, QStringLiteral("HouseId2"), false);
    HouseNameFld = text("HouseName2", 50);
    WareCataCodeFld = text("ClassId", 50);
    WareCataNameFld = text("WareClassName", 50);
    WareCataPathFld = text("WareClassPath", 250);
    WareLookIdFld = text("WareLookId", 50, QStringLiteral("助查码"));
    WareCodeFld = text("WareCode", 50, QStringLiteral("货号"));
    WareNameFld = text("WareName", 50, c.WareName);
    WarePartNoFld = text("WarePartNo", 200, c.WarePartNo);
    HideZeroFld = AddField(TFieldKind::Boolean, QStringLiteral("HideZero"), false);
    WarningFld = AddField(TFieldKind::Boolean, QStringLiteral("Warning"), false);
    // Run once here so a new record already holds today's date with both flags off.
    Reset();
}

void TWareStockWhere::Reset() {
    TCustomWhere::Reset();
    EndDateFld->SetValue(QDate::currentDate());
    HideZeroFld->SetValue(false);
    WarningFld->SetValue(false);
}

void TWareStockWhere::Assign(const RWareStockWhere& w) {
    // Reset first so the record starts from the defaults before every field is overwritten from
    // the record.
    Reset();
    EndDateFld->SetValue(w.EndDate);
    HouseIdFld->SetValue(w.HouseId);
    HouseNameFld->SetValue(w.HouseName);
    WareCataCodeFld->SetValue(w.ClassId);
    WareCataNameFld->SetValue(w.WareClassName);
    WareCataPathFld->SetValue(w.WareClassPath);
    WareLookIdFld->SetValue(w.WareLookId);
    WareCodeFld->SetValue(w.WareCode);
    WareNameFld->SetValue(w.WareName);
    WarePartNoFld->SetValue(w.WarePartNo);
    HideZeroFld->SetValue(w.HideZero);
    WarningFld->SetValue(w.Warning);
    Post();
}
