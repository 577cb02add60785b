/*
 * Turns the shared search conditions of stock documents into SQL filter text, and mirrors them as
 * fields of a where-object. StockBillConditions builds a TWhereText for one of three list forms.
 * In the Documents form, ware and line-note conditions go into line sub-selects tied to the header
 * Id. In the Lines and Summary forms they filter the joined line rows directly. TStockBillWhere
 * declares one field per condition, naming the partner fields after a partner word. AssignFrom
 * resets those fields, fills them from an RStockBillWhere plus a partner and a type, and posts
 * them.
 */
#include "documents/StockBillWhere.h"

#include "data/Captions.h"
#include "documents/DocumentColumns.h"

TWhereText StockBillConditions(const TDialect& dialect, const RStockBillWhere& w,
                               const QString& partnerColumn, int partnerId, int typeId,
                               TBillListForm form, const QString& header,
                               const QString& lineTable) {
    // BillId filters only in the Documents form; the Lines and Summary forms ignore it.
    const bool documents = form == TBillListForm::Documents;
    // The header alias with its dot: for example, a header "p" yields "p.Id" and "p.Code", while a
    // header "takeout" yields "takeout.Id".
    const QString h = header + QLatin1Char('.');
    TWhereText where(dialect);
    if (documents && !w.BillId.isNull())
        where.AddEquals(h + QStringLiteral("Id"), w.BillId.toLongLong());
    // A null date adds no bound. BizDate stays unqualified in every form.
    if (!w.BeginDate.isNull())
        where.AddDateFrom(QStringLiteral("BizDate"), w.BeginDate.toDate());
    if (!w.EndDate.isNull())
        where.AddDateTo(QStringLiteral("BizDate"), w.EndDate.toDate());
    where.AddContains(h + QStringLiteral("Code"), w.Code);
    where.AddContains(QStringLiteral("UserCode"), w.UserCode);
    where.AddContains(QStringLiteral("BatchNo"), w.BatchNo);
    where.AddContains(h + QStringLiteral("[Note]"), w.Note);
    // Outside the Documents form the line note is a column of the listed rows, so it filters them
    // directly. In the Documents form it moves into the line sub-select below.
    if (!documents)
        where.AddContains(QStringLiteral("[dlNote]"), w.dlNote);
    // An Id of 0 or below adds no condition, so an unchosen record (Id 0) matches any.
    auto id = [&](const QString& column, int value) {
        if (value > 0)
            where.AddEquals(column, value);
    };
    // For stock-out, partnerColumn is "ClientId" and partnerId is the chosen client's Id.
    id(partnerColumn, partnerId);
    id(QStringLiteral("DeptId"), w.Dept.Id);
    id(QStringLiteral("HouseId"), w.House.Id);
    id(QStringLiteral("HandmanId"), w.Handman.Id);
    id(QStringLiteral("TypeId"), typeId);

    // In the Documents form the ware conditions collect in their own TWhereText, with bare column
    // names such as "Code". In the other forms they go straight into where, prefixed "w." to match
    // the joined ware table, giving for example "w.Code".
    TWhereText wares(dialect);
    TWhereText& target = documents ? wares : where;
    const QString ware = documents ? QString() : QStringLiteral("w.");
    target.AddContains(ware + QStringLiteral("LookId"), w.WareLookId);
    target.AddContains(ware + QStringLiteral("Code"), w.WareCode);
    target.AddContains(ware + QStringLiteral("Name"), w.WareName);
    target.AddContains(ware + QStringLiteral("PartNo"), w.WarePartNo);
    target.AddContains(ware + QStringLiteral("Package"), w.WarePackage);
    target.AddContains(ware + QStringLiteral("Location"), w.WareLocation);
    if (documents) {
        TWhereText lines(dialect);
        lines.AddContains(QStringLiteral("[dlNote]"), w.dlNote);
        // Hands the collected ware and line-note conditions to AddLineSubSelects, which adds them
        // to where, matched against the header Id through lineTable.
        DocumentColumns::AddLineSubSelects(where, h + QStringLiteral("Id"), lineTable, wares,
                                           &lines);
    }
    return where;
}

// Text fields carry a size and a caption. Id fields are integers without a caption. Reset runs
// only after every field is declared.
TStockBillWhere::TStockBillWhere(const QString& partner, const QString& partnerCaption,
                                 const QString& beginCaption, const QString& lookIdCaption,
                                 QObject* parent)
    : TCustomWhere(parent) {
    const TCaptions& c = AppCaptions();
    auto text = [this](const QString& name, int size, const QString& caption) {
        return AddFieldDef(TFieldKind::Text, name, size, true, caption);
    };
    auto id = [this](const QString& name) { return AddField(TFieldKind::Integer, name, false); };
    TopRecordFld = id(QStringLiteral("TopRecord"));
    BillIdFld = id(QStringLiteral("BillId"));
    BeginDateFld = AddField(TFieldKind::DateTime, QStringLiteral("BeginDate"), true, beginCaption);
    EndDateFld =
        AddField(TFieldKind::DateTime, QStringLiteral("EndDate"), true, QStringLiteral("截止日期"));
    CodeFld = text(QStringLiteral("Code"), 30, QStringLiteral("编号"));
    UserCodeFld = text(QStringLiteral("UserCode"), 30, QStringLiteral("单号"));
    BatchNoFld = text(QStringLiteral("BatchNo"), 30, c.BatchNo);
    NoteFld = text(QStringLiteral("Note"), 50, QStringLiteral("备注(主)"));
    dlNoteFld = text(QStringLiteral("dlNote"), 50, QStringLiteral("备注(细)"));
    WareLookIdFld = text(QStringLiteral("WareLookId"), 20, lookIdCaption);
    WareCodeFld = text(QStringLiteral("WareCode"), 50, QStringLiteral("货号"));
    WareNameFld = text(QStringLiteral("WareName"), 50, c.WareName);
    WarePartNoFld = text(QStringLiteral("WarePartNo"), 200, c.WarePartNo);
    WarePackageFld = text(QStringLiteral("WarePackage"), 50, c.WarePackage);
    WareLocationFld = text(QStringLiteral("WareLocation"), 50, c.WareLocation);
    // The partner word names this pair: "Client" yields ClientId and ClientName, which
    // TTakeoutWhere exposes as ClientIdFld and ClientNameFld.
    PartnerIdFld = id(partner + QStringLiteral("Id"));
    PartnerNameFld = text(partner + QStringLiteral("Name"), 50, partnerCaption);
    DeptIdFld = id(QStringLiteral("DeptId"));
    DeptNameFld = text(QStringLiteral("DeptName"), 50, QStringLiteral("部门"));
    HouseIdFld = id(QStringLiteral("HouseId"));
    HouseNameFld = text(QStringLiteral("HouseName"), 50, QStringLiteral("仓库"));
    TypeIdFld = id(QStringLiteral("TypeId"));
    TypeNameFld = text(QStringLiteral("TypeName"), 50, QStringLiteral("类型"));
    HandmanIdFld = id(QStringLiteral("HandmanId"));
    HandmanNameFld = text(QStringLiteral("HandmanName"), 50, QStringLiteral("经手人"));
    Reset();
}

// Reset first, so any field not set below is left blank. Post at the end commits the values. The
// partner and the type come as separate arguments because each kind's where record holds its own,
// for example Client and TakeoutType for stock-out.
void TStockBillWhere::AssignFrom(const RStockBillWhere& w, const RClient& partner,
                                 const RNamedRow& type) {
    Reset();
    TopRecordFld->SetValue(w.TopRecord);
    BillIdFld->SetValue(w.BillId);
    BeginDateFld->SetValue(w.BeginDate);
    EndDateFld->SetValue(w.EndDate);
    CodeFld->SetValue(w.Code);
    UserCodeFld->SetValue(w.UserCode);
    BatchNoFld->SetValue(w.BatchNo);
    NoteFld->SetValue(w.Note);
    dlNoteFld->SetValue(w.dlNote);
    WareLookIdFld->SetValue(w.WareLookId);
    WareCodeFld->SetValue(w.WareCode);
    WareNameFld->SetValue(w.WareName);
    WarePartNoFld->SetValue(w.WarePartNo);
    WarePackageFld->SetValue(w.WarePackage);
    WareLocationFld->SetValue(w.WareLocation);
    PartnerIdFld->SetValue(partner.Id);
    PartnerNameFld->SetValue(partner.Name);
    DeptIdFld->SetValue(w.Dept.Id);
    DeptNameFld->SetValue(w.Dept.Name);
    HouseIdFld->SetValue(w.House.Id);
    HouseNameFld->SetValue(w.House.Name);
    TypeIdFld->SetValue(type.Id);
    TypeNameFld->SetValue(type.Name);
    HandmanIdFld->SetValue(w.Handman.Id);
    HandmanNameFld->SetValue(w.Handman.Name);
    Post();
}
