/*
 * Search sets for move documents, each with an in and an out warehouse. TMoveWhere keeps the
 * search criteria as fields; TMoveSet lists documents, TMoveWareQrySet lists lines with their
 * ware, and TMoveWareSumSet totals lines per ware. Each Search first copies the criteria into its
 * Where object, then builds a condition and opens the query. The document list builds its
 * condition inline and reaches the wares through a sub-select on movedl. The line list and summary
 * share LineConditions.
 */
#include "documents/MoveSet.h"

#include "data/WhereText.h"
#include "documents/DocumentColumns.h"

namespace {

// The line list's and summary's condition; the document list's is built in TMoveSet.
TWhereText LineConditions(const TDialect& dialect, const RMoveWhere& w) {
    // The column prefixes m. and w. assume the query aliases move as m and ware as w, as both
    // callers' SQL does.
    TWhereText where(dialect);
    // A null date means no bound on that side. toDate keeps only the day.
    if (!w.BeginDate.isNull())
        where.AddDateFrom(QStringLiteral("BizDate"), w.BeginDate.toDate());
    if (!w.EndDate.isNull())
        where.AddDateTo(QStringLiteral("BizDate"), w.EndDate.toDate());
    where.AddContains(QStringLiteral("m.Code"), w.Code);
    where.AddContains(QStringLiteral("UserCode"), w.UserCode);
    where.AddContains(QStringLiteral("m.[Note]"), w.Note);
    where.AddContains(QStringLiteral("[dlNote]"), w.dlNote);
    // An id of 0 or below means no warehouse was chosen, so no filter is added. The same holds for
    // the out warehouse and the handler.
    if (w.InHouse.Id > 0)
        where.AddEquals(QStringLiteral("InId"), w.InHouse.Id);
    if (w.OutHouse.Id > 0)
        where.AddEquals(QStringLiteral("OutId"), w.OutHouse.Id);
    if (w.Handman.Id > 0)
        where.AddEquals(QStringLiteral("HandmanId"), w.Handman.Id);
    where.AddContains(QStringLiteral("w.LookId"), w.WareLookId);
    where.AddContains(QStringLiteral("w.Code"), w.WareCode);
    where.AddContains(QStringLiteral("w.Name"), w.WareName);
    where.AddContains(QStringLiteral("w.PartNo"), w.WarePartNo);
    return where;
}

// The document list and the line list both start with these columns. Only the date caption
// differs.
template <class Set>
void AddMoveHeaderColumns(Set& set, const QString& dateCaption) {
    DocumentColumns::AddBillHeadColumns(set, dateCaption);
    DocumentColumns::AddIdName(set, QStringLiteral("In"), 30, QStringLiteral("调入仓库"));
    DocumentColumns::AddIdName(set, QStringLiteral("Out"), 30, QStringLiteral("调出仓库"));
    DocumentColumns::AddIdName(set, QStringLiteral("Handman"), 50, QStringLiteral("经手人"));
}

}  // namespace

// The field names here are the keys that Assign later looks up by name. A field added here must
// also be set there, and the other way round.
TMoveWhere::TMoveWhere(QObject* parent) : TCustomWhere(parent) {
    const TCaptions& c = AppCaptions();
    auto text = [this](const char* name, int size, const QString& caption) {
        return AddFieldDef(TFieldKind::Text, QLatin1String(name), size, true, caption);
    };
    auto id = [this](const char* name) {
        return AddField(TFieldKind::Integer, QLatin1String(name), false);
    };
    // TopRecord and BillId are hidden and carry no caption. They steer the query rather than being
    // shown for editing.
    id("TopRecord");
    id("BillId");
    AddField(TFieldKind::DateTime, QStringLiteral("BeginDate"), true, QStringLiteral("起始日期"));
    AddField(TFieldKind::DateTime, QStringLiteral("EndDate"), true, QStringLiteral("截止日期"));
    text("Code", 30, QStringLiteral("编号"));
    text("UserCode", 30, QStringLiteral("单号"));
    text("WareCode", 50, QStringLiteral("货号"));
    text("WareLookId", 20, QStringLiteral("货品助查码"));
    text("WareName", 50, c.WareName);
    text("WarePartNo", 200, c.WarePartNo);
    id("InHouseId");
    text("InHouseName", 50, QStringLiteral("调入仓库"));
    id("OutHouseId");
    text("OutHouseName", 50, QStringLiteral("调出仓库"));
    id("HandmanId");
    text("HandmanName", 50, QStringLiteral("经手人"));
    text("Note", 50, QStringLiteral("主表备注"));
    text("dlNote", 50, QStringLiteral("细表备注"));
    // Reset runs only after every field exists.
    Reset();
}

// Reset runs first, then every field is set from the record. Each name must match one created in
// the constructor.
void TMoveWhere::Assign(const RMoveWhere& w) {
    Reset();
    const QList<QPair<const char*, QVariant>> values{{"TopRecord", w.TopRecord},
                                                     {"BillId", w.BillId},
                                                     {"BeginDate", w.BeginDate},
                                                     {"EndDate", w.EndDate},
                                                     {"Code", w.Code},
                                                     {"UserCode", w.UserCode},
                                                     {"WareCode", w.WareCode},
                                                     {"WareLookId", w.WareLookId},
                                                     {"WareName", w.WareName},
                                                     {"WarePartNo", w.WarePartNo},
                                                     {"InHouseId", w.InHouse.Id},
                                                     {"InHouseName", w.InHouse.Name},
                                                     {"OutHouseId", w.OutHouse.Id},
                                                     {"OutHouseName", w.OutHouse.Name},
                                                     {"HandmanId", w.Handman.Id},
                                                     {"HandmanName", w.Handman.Name},
                                                     {"Note", w.Note},
                                                     {"dlNote", w.dlNote}};
    for (const auto& [name, value] : values)
        FieldByName(QLatin1String(name))->SetValue(value);
    // Post comes after all eighteen values have been set.
    Post();
}

// The document list shows the header columns, the Fund total, its amount in words and the bill
// trail.
TMoveSet::TMoveSet(TDatabase* database, QObject* parent)
    : TQuerySet(database, parent), Where(new TMoveWhere(this)) {
    AddMoveHeaderColumns(*this, QStringLiteral("业务日期"));
    AddField(TFieldKind::Float, QStringLiteral("Fund"), -1, true, QStringLiteral("金额"));
    // This must follow the Fund column, which it looks up by name.
    DocumentColumns::AddFundInWords(*this);
    DocumentColumns::AddBillTrailColumns(*this);
}

int TMoveSet::Search(const RMoveWhere& w) {
    Where->Assign(w);
    const TDialect& dialect = Database()->Dialect();
    TWhereText where(dialect);
    // A BillId above 0 narrows the list to one document. OpenById relies on this.
    if (w.BillId > 0)
        where.AddEquals(QStringLiteral("m.Id"), w.BillId);
    where.AddContains(QStringLiteral("m.Code"), w.Code);
    if (w.InHouse.Id > 0)
        where.AddEquals(QStringLiteral("InId"), w.InHouse.Id);
    if (w.OutHouse.Id > 0)
        where.AddEquals(QStringLiteral("OutId"), w.OutHouse.Id);
    if (w.Handman.Id > 0)
        where.AddEquals(QStringLiteral("HandmanId"), w.Handman.Id);
    if (!w.BeginDate.isNull())
        where.AddDateFrom(QStringLiteral("BizDate"), w.BeginDate.toDate());
    if (!w.EndDate.isNull())
        where.AddDateTo(QStringLiteral("BizDate"), w.EndDate.toDate());
    // These columns are unprefixed because they run inside "select Id from ware where ...". Only
    // ware conditions go to AddLineSubSelects here, so no line condition is added.
    TWhereText wares(dialect);
    wares.AddContains(QStringLiteral("LookId"), w.WareLookId);
    wares.AddContains(QStringLiteral("Code"), w.WareCode);
    wares.AddContains(QStringLiteral("Name"), w.WareName);
    wares.AddContains(QStringLiteral("PartNo"), w.WarePartNo);
    DocumentColumns::AddLineSubSelects(where, QStringLiteral("m.Id"), QStringLiteral("movedl"),
                                       wares);
    // Newest ids come first. The row cap is appended after the order by.
    return OpenSql(QStringLiteral("select m.*, i.Name as InName, o.Name as OutName, e.Name as "
                                  "HandmanName  from (((move m left join warehouse i on "
                                  "m.InId=i.Id)  left join warehouse o on m.OutId=o.Id)  left "
                                  "join employee e on m.HandmanId=e.Id)  %1  order by m.Id desc")
                       .arg(where.WherePart()) +
                   DocumentColumns::RowCap(dialect, w.TopRecord));
}

// Search adds conditions only for criteria that are set. With only BillId set, the id filter
// selects the document.
int TMoveSet::OpenById(qint64 id) {
    RMoveWhere w;
    w.BillId = int(id);
    return Search(w);
}

TMoveWareQrySet::TMoveWareQrySet(TDatabase* database, QObject* parent)
    : TQuerySet(database, parent), Where(new TMoveWhere(this)) {
    // KindId is hidden and filled by the query with a fixed number for this kind of line.
    AddField(TFieldKind::Integer, QStringLiteral("KindId"), -1, false, QStringLiteral("KindId"));
    AddMoveHeaderColumns(*this, QStringLiteral("日期"));
    DocumentColumns::AddBillTrailColumns(*this);
    DocumentColumns::AddWareColumns(*this);
    AddField(TFieldKind::Float, QStringLiteral("Qty"), -1, true, QStringLiteral("数量"));
    AddField(TFieldKind::Float, QStringLiteral("Price"), -1, true, QStringLiteral("单价"));
    AddField(TFieldKind::Float, QStringLiteral("dFund"), -1, true, QStringLiteral("金额"));
    AddField(TFieldKind::Text, QStringLiteral("dlNote"), 50, true, QStringLiteral("明细备注"));
}

// The line list ignores TopRecord and is always capped at LineListCap (500) rows. Rows come in
// document id order, then line id order.
int TMoveWareQrySet::Search(const RMoveWhere& w) {
    Where->Assign(w);
    // %1 becomes 2, the KindId of move lines; the putin line list uses 0. h1 joins the out
    // warehouse and h2 the in warehouse.
    return OpenSql(
        QStringLiteral(
            "select m.*, d.*, d.Fund as dFund, %1 as KindId, h1.Name as OutName, h2.Name as "
            "InName, e.Name as HandmanName, w.Code as WareCode, w.Name as WareName, w.PartNo as "
            "WarePartNo, w.Brand as WareBrand, w.Package as WarePackage, w.Unit as WareUnit, "
            "w.Location as WareLocation  from (((((movedl d left join move m on d.MastId=m.Id)  "
            "left join warehouse h1 on m.OutId=h1.Id)  left join warehouse h2 on m.InId=h2.Id)  "
            "left join employee e on m.HandmanId=e.Id)  left join ware w on d.WareId=w.Id)  %2  "
            "order by m.Id, d.dlId")
            .arg(2)
            .arg(LineConditions(Database()->Dialect(), w).WherePart()) +
        Database()->Dialect().Limit(DocumentColumns::LineListCap));
}

TMoveWareSumSet::TMoveWareSumSet(TDatabase* database, QObject* parent)
    : TQuerySet(database, parent), Where(new TMoveWhere(this)) {
    DocumentColumns::AddSummaryColumns(*this, WareIdFld, QtyFld, FundFld, CntFld);
}

// Quantities here are summed unsigned, unlike the putin summary. For example, two lines of one
// ware with Qty 3 and 4 give tQty 7 and tCnt 2. Conditions join with " and " after the table
// joins, and the ware's class plays no part in the order.
int TMoveWareSumSet::Search(const RMoveWhere& w) {
    Where->Assign(w);
    const TWhereText where = LineConditions(Database()->Dialect(), w);
    return OpenSql(
        QStringLiteral(
            "select WareId, w.Code as WareCode, w.Name as WareName, w.PartNo as WarePartNo, "
            "w.Brand as WareBrand, w.Package as WarePackage, w.Unit as WareUnit, w.Location as "
            "WareLocation, sum(d.Qty) as tQty, sum(d.Fund) as tFund, Count(*) as tCnt from move "
            "m, movedl d, ware w where m.Id=d.MastId and d.WareId=w.Id  %1  group by WareId, "
            "w.Code, w.Name, w.PartNo, w.Brand, w.Package, w.Unit, w.Location  order by w.Code, "
            "w.Name, w.PartNo, w.Brand")
            .arg(where.IsEmpty() ? QString() : QStringLiteral(" and ") + where.Text()));
}
