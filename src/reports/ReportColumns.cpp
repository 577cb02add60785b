#include "reports/ReportColumns.h"

#include <cmath>

#include "masterdata/Captions.h"
#include "masterdata/WareSet.h"
#include "masterdata/WareWhere.h"

void FillTable(TQzClientDataSet& set, const std::vector<TRowValues>& rows) {
    set.DisableControls();
    set.EmptyTable();
    for (const TRowValues& row : rows)
        row.AppendTo(set);
    set.EndLoad();
    set.First();
    set.EnableControls();
}

QVariant NullIfZero(double value) {
    return value == 0 ? QVariant() : QVariant(value);
}

QVariant BalanceCheck(double closing, double computed) {
    const qint64 a = std::llround(closing * 10000);
    const qint64 b = std::llround(computed * 10000);
    return a == b ? QVariant() : QVariant(double(a - b) / 10000);
}

TWareReportSet::TWareReportSet(QObject* parent) : TQzClientDataSet(parent) {
    const TCaptions& c = AppCaptions();
    auto text = [this](const char* name, int size, const QString& caption) {
        return AddFieldDef(TFieldKind::Text, QLatin1String(name), size, true, caption);
    };
    auto number = [this](const char* name, const QString& caption) {
        return AddField(TFieldKind::Float, QLatin1String(name), true, caption);
    };
    WareIdFld = AddField(TFieldKind::Integer, QStringLiteral("WareId"), false);
    WareLookIdFld = text("WareLookId", 50, QStringLiteral("助查码"));
    WareCodeFld = text("WareCode", 50, c.WareCode);
    WareNameFld = text("WareName", 50, c.WareName);
    WarePartNoFld = text("WarePartNo", 200, c.WarePartNo);
    WareBrandFld = text("WareBrand", 50, c.WareBrand);
    WarePackageFld = text("WarePackage", 50, c.WarePackage);
    WareBarcodeFld = text("WareBarcode", 50, c.WareBarcode);
    WareUnitFld = text("WareUnit", 50, QStringLiteral("单位"));
    WareClassIdFld = AddField(TFieldKind::Integer, QStringLiteral("WareClassId"), false);
    WareClassNameFld = text("WareClassName", 250, QStringLiteral("货物分类"));
    WareInPriceFld = number("WareInPrice", c.WareInPrice);
    WareOutPriceFld = number("WareOutPrice", c.WareOutPrice);
    WareMinQtyFld = number("WareMinQty", c.WareMinStock);
    WareMaxQtyFld = number("WareMaxQty", c.WareMaxStock);
    WareLocationFld = text("WareLocation", 50, c.WareLocation);
}

void TWareReportSet::FillWare(TRowValues& row, const TWareSet& w, int v) const {
    row.Set(WareIdFld, w.IdFld->ValueAt(v));
    row.Set(WareLookIdFld, w.LookIdFld->ValueAt(v));
    row.Set(WareCodeFld, w.CodeFld->ValueAt(v));
    row.Set(WareNameFld, w.NameFld->ValueAt(v));
    row.Set(WarePartNoFld, w.PartNoFld->ValueAt(v));
    row.Set(WareBrandFld, w.BrandFld->ValueAt(v));
    row.Set(WarePackageFld, w.PackageFld->ValueAt(v));
    row.Set(WareBarcodeFld, w.BarcodeFld->ValueAt(v));
    row.Set(WareUnitFld, w.UnitFld->ValueAt(v));
    row.Set(WareClassIdFld, w.ClassIdFld->ValueAt(v));
    row.Set(WareClassNameFld, w.CataPathFld->ValueAt(v));
    row.Set(WareInPriceFld, w.InPriceFld->ValueAt(v));
    row.Set(WareOutPriceFld, w.OutPriceFld->ValueAt(v));
    row.Set(WareMinQtyFld, w.MinQtyFld->ValueAt(v));
    row.Set(WareMaxQtyFld, w.MaxQtyFld->ValueAt(v));
    row.Set(WareLocationFld, w.LocationFld->ValueAt(v));
}

int SelectWares(TWareSet& wares, const QString& classCode, const QString& lookId,
                const QString& code, const QString& name, const QString& partNo) {
    TWareWhere& where = *wares.Where();
    where.Reset();
    where.ClassIdFld->SetValue(classCode);
    where.CataCodeFld->SetValue(classCode);
    where.LookIdFld->SetValue(lookId);
    where.WareCodeFld->SetValue(code);
    where.WareNameFld->SetValue(name);
    where.PartNoFld->SetValue(partNo);
    return wares.Query();
}
