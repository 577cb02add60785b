/*
 * Builds the ware search condition either as SQL for the database or as a filter over a loaded
 * ware set, from one row of fields that search windows fill through Assign or SetSearch, each of
 * which calls Reset first. Both outputs go through Build, which reads the fields only after
 * ApplyEdits. For SQL, ware columns get the "w." prefix and the class test uses the joined
 * "c.Code". For the client filter, columns are bare and the class test uses the set's CataCode
 * column.
 */
#include "masterdata/WareWhere.h"

#include "data/Captions.h"
#include "data/WhereText.h"

// The three sentinel class codes are compared against CataCodeFld in Build, where each one
// replaces the prefix test on the class code.
const QString TWareWhere::AllWares = QStringLiteral("sys-all");
const QString TWareWhere::ClassifiedWares = QStringLiteral("sys-classed");
const QString TWareWhere::UnclassifiedWares = QStringLiteral("sys-nulled");

TWareWhere::TWareWhere(QObject* parent) : TCustomWhere(parent) {
    const TCaptions& c = AppCaptions();
    // Id is added without a caption and is not among SearchFields, so it can only be set through
    // Assign.
    IdFld = AddField(TFieldKind::Integer, QStringLiteral("Id"));
    ClassIdFld = AddFieldDef(TFieldKind::Text, QStringLiteral("ClassId"), 50);
    CataCodeFld = AddFieldDef(TFieldKind::Text, QStringLiteral("CataCode"), 50);
    // LookId and WareCode take fixed captions; the other search fields take theirs from the
    // application captions.
    LookIdFld =
        AddFieldDef(TFieldKind::Text, QStringLiteral("LookId"), 50, true, QStringLiteral("助查码"));
    WareCodeFld =
        AddFieldDef(TFieldKind::Text, QStringLiteral("WareCode"), 50, true, QStringLiteral("货号"));
    WareNameFld = AddFieldDef(TFieldKind::Text, QStringLiteral("WareName"), 50, true, c.WareName);
    PartNoFld =
        AddFieldDef(TFieldKind::Text, QStringLiteral("WarePartNo"), 200, true, c.WarePartNo);
    PackageFld =
        AddFieldDef(TFieldKind::Text, QStringLiteral("WarePackage"), 50, true, c.WarePackage);
    BarCodeFld =
        AddFieldDef(TFieldKind::Text, QStringLiteral("WareBarcode"), 50, true, c.WareBarcode);
    LocationFld =
        AddFieldDef(TFieldKind::Text, QStringLiteral("WareLocation"), 50, true, c.WareLocation);
    Reset();
}

void TWareWhere::Assign(const RWareWhere& where) {
    Reset();
    IdFld->SetValue(where.Id);
    // ClassId and CataCode both receive the class Code, but Build decides the class condition from
    // CataCode alone.
    ClassIdFld->SetValue(where.Cata.Code);
    CataCodeFld->SetValue(where.Cata.Code);
    LookIdFld->SetValue(where.LookId);
    WareCodeFld->SetValue(where.WareCode);
    WareNameFld->SetValue(where.WareName);
    PartNoFld->SetValue(where.PartNo);
    PackageFld->SetValue(where.Package);
    BarCodeFld->SetValue(where.Barcode);
    LocationFld->SetValue(where.Location);
}

// SetSearch indexes this list, so its order is the drop-down order; for example, index 2 selects
// WareNameFld.
QList<TField*> TWareWhere::SearchFields() const {
    return {LookIdFld, WareCodeFld, WareNameFld, PartNoFld, PackageFld, BarCodeFld, LocationFld};
}

void TWareWhere::SetSearch(const QString& cataCode, int field, const QString& text) {
    Reset();
    ClassIdFld->SetValue(cataCode);
    CataCodeFld->SetValue(cataCode);
    const QList<TField*> fields = SearchFields();
    // A negative or too-large index, or empty text, leaves only the class condition. For example,
    // SetSearch("01", -1, "x") searches by class only.
    if (field >= 0 && field < fields.size() && !text.isEmpty())
        fields[field]->SetValue(text);
}

QString TWareWhere::SqlText(const TDialect& dialect) {
    return Build(false, dialect);
}

// The dialect is used only on the SQL path, so a default-constructed one is enough here.
QString TWareWhere::FilterText() {
    return Build(true, TDialect());
}

QString TWareWhere::Build(bool client, const TDialect& dialect) {
    // Pending edits are taken into the fields before any value is read.
    ApplyEdits();
    TWhereText w = client ? TWhereText::ClientFilter() : TWhereText(dialect);
    // For example, "Name" stays "Name" in the client filter but becomes "w.Name" in SQL.
    auto col = [client](const char* name) -> QString {
        return client ? QLatin1String(name) : QStringLiteral("w.") + QLatin1String(name);
    };
    const QString cata = CataCodeFld->AsString();
    // "sys-nulled" gives ClassId IS NULL and "sys-classed" gives ClassId IS NOT NULL. Any other
    // code except "sys-all" becomes a starts-with test, so "01" matches "01" and "0103".
    if (cata == UnclassifiedWares)
        w.AddIsNull(col("ClassId"));
    else if (cata == ClassifiedWares)
        w.AddIsNotNull(col("ClassId"));
    else if (cata != AllWares)
        w.AddStartsWith(client ? QStringLiteral("CataCode") : QStringLiteral("c.Code"), cata);
    // The Id test goes only into SQL, and only when the Id has a value.
    if (!client && !IdFld->IsNull())
        w.AddEquals(col("Id"), IdFld->AsInteger());
    w.AddContains(col("LookId"), LookIdFld->AsString());
    // The field names differ from the column names; for example, WareCodeFld searches "Code" and
    // PartNoFld searches "PartNo".
    w.AddContains(col("Code"), WareCodeFld->AsString());
    w.AddContains(col("Name"), WareNameFld->AsString());
    w.AddContains(col("PartNo"), PartNoFld->AsString());
    w.AddContains(col("Package"), PackageFld->AsString());
    w.AddContains(col("BarCode"), BarCodeFld->AsString());
    // Location is searched only in the client filter; SQL ignores it.
    if (client)
        w.AddContains(col("Location"), LocationFld->AsString());
    return w.Text();
}
