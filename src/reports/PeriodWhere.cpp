/*
 * Builds the condition record's fields and moves the conditions between that record and the plain
 * RPeriodWhere struct. The constructor declares every field once, in a fixed order, and keeps a
 * pointer to each one. Assign writes the struct into those fields, and AsData reads them back into
 * a new struct. Callers assign before a calculation, so the record shows the conditions it ran
 * with.
 */
#include "reports/PeriodWhere.h"

TPeriodWhere::TPeriodWhere(QObject* parent) : TCustomWhere(parent) {
    // Ids, texts and numbers are declared with the flag false and no caption; only the two dates
    // below get true and a caption.
    auto id = [this](const char* name) {
        return AddField(TFieldKind::Integer, QLatin1String(name), false);
    };
    // Texts default to 50 characters; the class path takes 250.
    auto text = [this](const char* name, int size = 50) {
        return AddFieldDef(TFieldKind::Text, QLatin1String(name), size, false);
    };
    auto number = [this](const char* name) {
        return AddField(TFieldKind::Float, QLatin1String(name), false);
    };
    HouseIdFld = id("HouseId");
    HouseNameFld = text("HouseName");
    HouseId2Fld = id("HouseId2");
    HouseName2Fld = text("HouseName2");
    SupplierIdFld = id("SupplierId");
    SupplierNameFld = text("SupplierName");
    ClientIdFld = id("ClientId");
    ClientNameFld = text("ClientName");
    DeptIdFld = id("DeptId");
    DeptNameFld = text("DeptName");
    BeginDateFld = AddField(TFieldKind::DateTime, QStringLiteral("BeginDate"), true,
                            QStringLiteral("起始日期"));
    EndDateFld =
        AddField(TFieldKind::DateTime, QStringLiteral("EndDate"), true, QStringLiteral("截止日期"));
    // The ware id is a text field: TWareDetailSetH::Calculate stores QString::number of the ware's
    // id in it.
    WareIdFld = text("WareId");
    WareLookIdFld = text("WareLookId");
    WareBarCodeFld = text("WareBarCode");
    WareCodeFld = text("WareCode");
    WareNameFld = text("WareName");
    WarePartNoFld = text("WarePartNo");
    WareBrandFld = text("WareBrand");
    WarePackageFld = text("WarePackage");
    WareUnitFld = text("WareUnit");
    WareLocationFld = text("WareLocation");
    WareMaxQtyFld = number("WareMaxQty");
    WareMinQtyFld = number("WareMinQty");
    WclassIdFld = text("WclassId");
    WclassNameFld = text("WclassName");
    WclassPathFld = text("WclassPath", 250);
    // Reset runs once all the fields exist, so it covers each of them.
    Reset();
}

void TPeriodWhere::Assign(const RPeriodWhere& w) {
    // Reset opens from a cleared record; every field is then written, so nothing from an earlier
    // Assign is left.
    Reset();
    HouseIdFld->SetValue(w.HouseId);
    HouseNameFld->SetValue(w.HouseName);
    HouseId2Fld->SetValue(w.HouseId2);
    HouseName2Fld->SetValue(w.HouseName2);
    SupplierIdFld->SetValue(w.SupplierId);
    SupplierNameFld->SetValue(w.SupplierName);
    ClientIdFld->SetValue(w.ClientId);
    ClientNameFld->SetValue(w.ClientName);
    DeptIdFld->SetValue(w.DeptId);
    DeptNameFld->SetValue(w.DeptName);
    BeginDateFld->SetValue(w.BeginDate);
    EndDateFld->SetValue(w.EndDate);
    WareIdFld->SetValue(w.WareId);
    WareLookIdFld->SetValue(w.WareLookId);
    WareBarCodeFld->SetValue(w.WareBarCode);
    WareCodeFld->SetValue(w.WareCode);
    WareNameFld->SetValue(w.WareName);
    WarePartNoFld->SetValue(w.WarePartNo);
    WareBrandFld->SetValue(w.WareBrand);
    WarePackageFld->SetValue(w.WarePackage);
    WareUnitFld->SetValue(w.WareUnit);
    WareLocationFld->SetValue(w.WareLocation);
    WareMaxQtyFld->SetValue(w.WareMaxQty);
    WareMinQtyFld->SetValue(w.WareMinQty);
    WclassIdFld->SetValue(w.WclassId);
    WclassNameFld->SetValue(w.WclassName);
    WclassPathFld->SetValue(w.WclassPath);
    // Post comes after every field is written, so the record is stored once with the whole set of
    // conditions.
    Post();
}

RPeriodWhere TPeriodWhere::AsData() const {
    // The stock limits keep null apart from 0: an empty limit comes back as a null QVariant, and a
    // limit of 0 comes back as 0.0.
    auto number = [](const TField* f) { return f->IsNull() ? QVariant() : QVariant(f->AsFloat()); };
    RPeriodWhere w;
    // The ids are read as integers and narrowed to int, as the struct holds them.
    w.HouseId = int(HouseIdFld->AsInteger());
    w.HouseName = HouseNameFld->AsString();
    w.HouseId2 = int(HouseId2Fld->AsInteger());
    w.HouseName2 = HouseName2Fld->AsString();
    w.SupplierId = int(SupplierIdFld->AsInteger());
    w.SupplierName = SupplierNameFld->AsString();
    w.ClientId = int(ClientIdFld->AsInteger());
    w.ClientName = ClientNameFld->AsString();
    w.DeptId = int(DeptIdFld->AsInteger());
    w.DeptName = DeptNameFld->AsString();
    w.BeginDate = BeginDateFld->AsDate();
    w.EndDate = EndDateFld->AsDate();
    w.WareId = WareIdFld->AsString();
    w.WareLookId = WareLookIdFld->AsString();
    w.WareBarCode = WareBarCodeFld->AsString();
    w.WareCode = WareCodeFld->AsString();
    w.WareName = WareNameFld->AsString();
    w.WarePartNo = WarePartNoFld->AsString();
    w.WareBrand = WareBrandFld->AsString();
    w.WarePackage = WarePackageFld->AsString();
    w.WareUnit = WareUnitFld->AsString();
    w.WareLocation = WareLocationFld->AsString();
    w.WareMaxQty = number(WareMaxQtyFld);
    w.WareMinQty = number(WareMinQtyFld);
    w.WclassId = WclassIdFld->AsString();
    w.WclassName = WclassNameFld->AsString();
    w.WclassPath = WclassPathFld->AsString();
    return w;
}
