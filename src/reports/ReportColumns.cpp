/*
 * Helpers shared by the report calculators, and the ware columns those calculators start from. A
 * calculator gathers its rows as TRowValues, usually starting from ReadWares. ReadWares appends
 * one row per ware and collects the ware ids in the same order. The calculator then writes the
 * whole result with FillTable. TEmptyUnlessFinished guards the calculation in between, and
 * NullIfZero and BalanceCheck shape the figures.
 */
#include "reports/ReportColumns.h"

#include <cmath>
#include <iterator>

#include "data/Captions.h"
#include "data/Database.h"
#include "data/QuerySet.h"
#include "masterdata/WareWhere.h"

void FillTable(TQzClientDataSet& set, const std::vector<TRowValues>& rows) {
    // Controls are disabled before emptying, so the grid sees neither the empty table nor the rows
    // one by one; they are enabled only after the cursor is on the first row.
    set.DisableControls();
    set.EmptyTable();
    for (const TRowValues& row : rows)
        row.AppendTo(set);
    set.EndLoad();
    set.First();
    set.EnableControls();
}

TEmptyUnlessFinished::~TEmptyUnlessFinished() {
    // Only an active table is emptied, and only when Finished() was never called, which would mean
    // the new rows are in place.
    if (!finished_ && set_.Active())
        set_.EmptyTable();
}

QVariant NullIfZero(double value) {
    return value == 0 ? QVariant() : QVariant(value);
}

QVariant BalanceCheck(double closing, double computed) {
    // Both figures become whole ten-thousandths before they are compared, so binary noise below
    // that does not count. Closing 12.5 and computed 12.25 give 125000 and 122500, so the check is
    // 0.25.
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

bool TWareReportSet::ReadWares(TDatabase& db, const QString& classCode, const QString& lookId,
                               const QString& code, const QString& name, const QString& partNo,
                               std::vector<TRowValues>& rows, std::vector<int>& wareIds) const {
    // The one class code fills both ClassIdFld and CataCodeFld of the ware query's condition.
    TWareWhere where;
    where.ClassIdFld->SetValue(classCode);
    where.CataCodeFld->SetValue(classCode);
    where.LookIdFld->SetValue(lookId);
    where.WareCodeFld->SetValue(code);
    where.WareNameFld->SetValue(name);
    where.PartNoFld->SetValue(partNo);
    // An empty condition adds no where clause, so every ware is read.
    const QString condition = where.SqlText(db.Dialect());
    // The ware query's rows and order; its class path is the class's name. The columns are
    // named as the report's, which they fill.
    const QString sql =
        QStringLiteral(
            "select w.Id as WareId, w.LookId as WareLookId, w.Code as WareCode, w.Name as "
            "WareName, w.PartNo as WarePartNo, w.Brand as WareBrand, w.Package as WarePackage, "
            "w.Barcode as WareBarcode, w.Unit as WareUnit, w.ClassId as WareClassId, c.Name as "
            "WareClassName, w.InPrice as WareInPrice, w.OutPrice as WareOutPrice, w.MinQty as "
            "WareMinQty, w.MaxQty as WareMaxQty, w.Location as WareLocation from (Ware w left "
            "join wareclass c on w.ClassId=c.Id)%1 order by w.Id")
            .arg(condition.isEmpty() ? QString() : QStringLiteral(" where ") + condition);
    // This order must match the select list: value i of each read row goes into columns[i], and
    // column 0 is the ware id.
    const TField* const columns[] = {
        WareIdFld,       WareLookIdFld,  WareCodeFld,      WareNameFld,
        WarePartNoFld,   WareBrandFld,   WarePackageFld,   WareBarcodeFld,
        WareUnitFld,     WareClassIdFld, WareClassNameFld, WareInPriceFld,
        WareOutPriceFld, WareMinQtyFld,  WareMaxQtyFld,    WareLocationFld};
    TQuerySet wares(&db);
    for (const TField* f : columns)
        wares.AddField(f->Kind(), f->FieldName());
    const int n = wares.OpenSql(sql);
    if (n < 0)
        return false;
    // rows and wareIds are appended to, never cleared; both grow by n together, so wareIds[r]
    // stays the id of rows[r].
    rows.reserve(rows.size() + size_t(n));
    wareIds.reserve(wareIds.size() + size_t(n));
    for (int v = 0; v < n; ++v) {
        rows.emplace_back(*this);
        for (int i = 0; i < int(std::size(columns)); ++i)
            rows.back().Set(columns[i], wares.ValueAt(v, i));
        wareIds.push_back(int(wares.Field(0)->IntegerAt(v)));
    }
    return true;
}
