#include "reports/ReportColumns.h"

#include <QSqlQuery>
#include <cmath>
#include <iterator>

#include "data/Database.h"
#include "masterdata/Captions.h"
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

void TWareReportSet::ReadWares(TDatabase& db, const QString& classCode, const QString& lookId,
                               const QString& code, const QString& name, const QString& partNo,
                               std::vector<TRowValues>& rows, std::vector<int>& wareIds) const {
    TWareWhere where;
    where.ClassIdFld->SetValue(classCode);
    where.CataCodeFld->SetValue(classCode);
    where.LookIdFld->SetValue(lookId);
    where.WareCodeFld->SetValue(code);
    where.WareNameFld->SetValue(name);
    where.PartNoFld->SetValue(partNo);
    const QString condition = where.SqlText(db.Dialect());
    // The ware query's rows and order; its class path is the class's name.
    const QString sql =
        QStringLiteral(
            "select w.Id, w.LookId, w.Code, w.Name, w.PartNo, w.Brand, w.Package, "
            "w.Barcode, w.Unit, w.ClassId, c.Name as CataPath, w.InPrice, w.OutPrice, "
            "w.MinQty, w.MaxQty, w.Location from (Ware w left join wareclass c on "
            "w.ClassId=c.Id)%1 order by w.Id")
            .arg(condition.isEmpty() ? QString() : QStringLiteral(" where ") + condition);
    const TField* const columns[] = {
        WareIdFld,       WareLookIdFld,  WareCodeFld,      WareNameFld,
        WarePartNoFld,   WareBrandFld,   WarePackageFld,   WareBarcodeFld,
        WareUnitFld,     WareClassIdFld, WareClassNameFld, WareInPriceFld,
        WareOutPriceFld, WareMinQtyFld,  WareMaxQtyFld,    WareLocationFld};
    QSqlQuery q = db.NewQuery();
    db.RunQuery(q, sql, {}, {}, true);
    while (q.next()) {
        rows.emplace_back(*this);
        for (int i = 0; i < int(std::size(columns)); ++i)
            rows.back().Set(columns[i], q.value(i));
        wareIds.push_back(q.value(0).toInt());
    }
}
