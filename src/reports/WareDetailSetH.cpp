/*
 * Builds the ware ledger in memory and writes it in one go. Calculate records the conditions and
 * asks TWareCalc for the balance as of the day before the period. It then reads the ware's
 * movement lines in the period with one union statement and sorts them into ledger order. Walking
 * the lines, it adds incoming lines to the running quantity and amount and subtracts outgoing
 * ones, giving each row the rounded running stock.
 */
#include "reports/WareDetailSetH.h"

#include "data/NumberFormats.h"
#include "masterdata/FundField.h"
#include "reports/PeriodSql.h"
#include "reports/ReportColumns.h"
#include "valuation/WareCalc.h"
#include "valuation/WareInoutSet.h"

namespace {

// The movements of the ware in the period: stock-out, stock-in, count gain and loss, and (for
// one warehouse) transfers in and out. Qty is signed by direction, Fund is the line's amount
// as a magnitude; LineId orders the lines of one document. A document without a type is
// listed with an empty summary, as the opening balance counts it.
const char* const TakeoutPart =
    "select Code as BillCode, UserCode, (select Name from department where Id=DeptId) as Dept, "
    "t.Name as Brief, -1*SignId*Qty as Qty, Price, d.Fund as Fund, WareId, BizDate, 1 as "
    "BillType, MastId, HouseId, 0 as IsSale, Cost, BillTime, d.dlId as LineId from (takeoutdl d "
    "inner join takeout m on d.MastId=m.Id) left join takeoutype t on m.TypeId=t.Id where "
    "d.WareId=%w%H and BizDate>=%dt1 and BizDate<=%dt2";
// Stock-in lines keep Qty signed by SignId without the -1 of stock-out, and carry a cost of 0.
const char* const PutinPart =
    "select Code as BillCode, UserCode, (select Name from department where Id=DeptId) as Dept, "
    "t.Name as Brief, SignId*Qty as Qty, Price, d.Fund as Fund, WareId, BizDate, 0 as BillType, "
    "MastId, HouseId, 0 as IsSale, 0 as Cost, BillTime, d.dlId as LineId from (putindl d inner "
    "join putin m on d.MastId=m.Id) left join putintype t on m.TypeId=t.Id where d.WareId=%w%H "
    "and BizDate>=%dt1 and BizDate<=%dt2";
// Count lines are split by the sign of Qty: a gain keeps its Fund and a loss has its Fund negated.
// Here %H follows the join condition, so the warehouse filter is added as another "and".
const char* const RegulateParts =
    " union all select Code, UserCode, null, '盘盈', Qty, Price, d.Fund, WareId, BizDate, 3, "
    "MastId, HouseId, 0, 0, BillTime, d.dlId from regulatedl d, regulate m where d.MastId=m.Id%H "
    "and d.WareId=%w and Qty>0 and BizDate>=%dt1 and BizDate<=%dt2"
    " union all select Code, UserCode, null, '盘亏', Qty, Price, -1*d.Fund, WareId, BizDate, 3, "
    "MastId, HouseId, 0, 0, BillTime, d.dlId from regulatedl d, regulate m where d.MastId=m.Id%H "
    "and d.WareId=%w and Qty<0 and BizDate>=%dt1 and BizDate<=%dt2";
// Transfers filter on %h against the inbound or outbound warehouse, not on %H. They are added only
// for one warehouse, so PeriodSql fills %h with a real id.
const char* const MoveParts =
    " union all select Code, UserCode, null, '调入', Qty, Price, d.Fund, WareId, BizDate, 2, "
    "MastId, InId, -1, 0, BillTime, d.dlId from movedl d, move m where MastId=Id and m.InId=%h "
    "and d.WareId=%w and BizDate>=%dt1 and BizDate<=%dt2"
    " union all select Code, UserCode, null, '调出', -1*Qty, Price, d.Fund, WareId, BizDate, 2, "
    "MastId, OutId, -1, 0, BillTime, d.dlId from movedl d, move m where MastId=Id and "
    "m.OutId=%h and d.WareId=%w and BizDate>=%dt1 and BizDate<=%dt2";

// Ledger order; a document without a creation time comes first within its date, on both back
// ends.
const char* const LedgerSort = "BizDate;BillTime;BillType;MastId;LineId";

// The first cap + 1 lines of a stock-in or stock-out part in ledger order: one more than the
// cap tells that lines were left out, and from where.
QString FirstLines(const QString& part, int cap, const TDialect& dialect) {
    // The inner order matches LedgerSort within one document kind, with null creation times first.
    // So the line beyond the cap is also the last of its kind once the rows are sorted into ledger
    // order.
    return QStringLiteral(
               "select * from (%1 order by m.BizDate, case when m.BillTime is null "
               "then 0 else 1 end, m.BillTime, d.MastId, d.dlId%2) first_lines")
        .arg(part, dialect.Limit(cap + 1));
}

}  // namespace

TWareDetailSetH::TWareDetailSetH(TDatabase* database, QObject* parent)
    : TQzClientDataSet(parent),
      db_(database ? database : &AppDatabase()),
      where_(new TPeriodWhere(this)) {
    auto number = [this](const char* name, const char* caption, bool fund = false) {
        TField* f =
            AddField(TFieldKind::Float, QLatin1String(name), true, QString::fromUtf8(caption));
        return fund ? TFundField::Apply(f) : f;
    };
    auto text = [this](const char* name, int size, const char* caption) {
        return AddFieldDef(TFieldKind::Text, QLatin1String(name), size, true,
                           QString::fromUtf8(caption));
    };
    BizDateFld =
        AddField(TFieldKind::DateTime, QStringLiteral("BizDate"), true, QStringLiteral("日期"));
    BillCodeFld = text("BillCode", 30, "编号");
    UserCodeFld = text("UserCode", 30, "单号");
    BriefFld = text("Brief", 50, "摘要");
    InQtyFld = number("InQty", "收入|数量");
    InPriceFld = number("InPrice", "收入|单价");
    InFundFld = number("InFund", "收入|金额", true);
    OutQtyFld = number("OutQty", "发出|数量");
    OutPriceFld = number("OutPrice", "发出|单价");
    OutFundFld = number("OutFund", "发出|金额", true);
    StockQtyFld = number("StockQty", "结存|数量");
    StockPriceFld = number("StockPrice", "结存|单价");
    StockFundFld = number("StockFund", "结存|金额", true);
    DeptFld = text("Dept", 50, "部门");
    BillIdFld = AddField(TFieldKind::Integer, QStringLiteral("BillId"), false);
    TypeIdFld =
        AddField(TFieldKind::Integer, QStringLiteral("TypeId"), false, QStringLiteral("类型"));
    QtyFld = number("Qty", "数量");
    PriceFld = number("Price", "单价");
    FundFld = number("Fund", "金额", true);
    CreateTable();
}

void TWareDetailSetH::SetStock(TRowValues& row, double qty, double fund) const {
    row.Set(StockQtyFld, qty);
    row.Set(StockFundFld, fund);
    // Of the rounded figures: a residue of the additions (0.1 + 0.2 - 0.3 leaves 5.6e-17) is
    // no stock and must not give a price near 1e14.
    if (qty > 0)
        row.Set(StockPriceFld, RoundPrice(fund / qty));
}

bool TWareDetailSetH::Calculate(int houseId, const QString& houseName, const RWare& ware,
                                const QDate& beginDate, const QDate& endDate) {
    TTiming timing(*this);
    RPeriodWhere w;
    w.HouseId = houseId;
    w.HouseName = houseName;
    // One warehouse fills both the HouseId and the HouseId2 conditions, as a summary of one
    // warehouse does.
    w.HouseId2 = houseId;
    w.HouseName2 = houseName;
    w.BeginDate = beginDate;
    w.EndDate = endDate;
    w.WareId = QString::number(ware.Id);
    w.WareLookId = ware.LookId;
    w.WareBarCode = ware.Barcode;
    w.WareCode = ware.Code;
    w.WareName = ware.Name;
    w.WarePartNo = ware.PartNo;
    w.WareBrand = ware.Brand;
    w.WarePackage = ware.Package;
    w.WareUnit = ware.Unit;
    w.WareLocation = ware.Location;
    w.WareMaxQty = ware.MaxQty;
    w.WareMinQty = ware.MinQty;
    w.WclassId = ware.CataCode;
    w.WclassName = ware.CataName;
    w.WclassPath = ware.CataPath;
    // The conditions are stored before anything can fail, so a refused or failed run still shows
    // what it was asked for.
    where_->Assign(w);
    capped_ = false;
    // The guard is created after the conditions are stored; from here each return false leaves the
    // table empty.
    TEmptyUnlessFinished result(*this);
    if (!PeriodInOrder(beginDate, endDate))
        return false;
    // Any negative id means all warehouses, not only -1.
    const bool allHouses = houseId < 0;

    TWareCalc balance(db_);
    // The opening balance is the stock at the end of the day before the period begins.
    const QDate openingDate = beginDate.addDays(-1);
    if ((allHouses ? balance.OpenWare(ware.Id, openingDate)
                   : balance.OpenHouseWare(houseId, ware.Id, openingDate)) < 0)
        return false;
    const TStockSum opening = balance.SumWare(ware.Id);
    // q and f run unrounded from here; only the figures written to rows are rounded.
    double q = opening.Qty;
    double f = opening.Fund;
    std::vector<TRowValues> rows;
    rows.emplace_back(*this);
    {
        TRowValues& row = rows.back();
        row.Set(TypeIdFld, int(btCarry));
        row.Set(BizDateFld, openingDate);
        row.Set(BriefFld, QStringLiteral("期初结存"));
        SetStock(row, q, f);
    }

    const TDialect& dialect = db_->Dialect();
    // houseCondition goes into the %H of the stock-out, stock-in and count parts; with all
    // warehouses it is empty, and those parts read every warehouse.
    const QString houseCondition =
        allHouses ? QString() : QStringLiteral(" and m.HouseId=%1").arg(houseId);
    QString sql =
        FirstLines(QString::fromUtf8(TakeoutPart), LineCap, dialect) +
        QStringLiteral(" union all ") + FirstLines(QString::fromUtf8(PutinPart), LineCap, dialect) +
        QString::fromUtf8(RegulateParts) + (allHouses ? QString() : QString::fromUtf8(MoveParts));
    // %H is filled before %w, and PeriodSql fills %h only later; replace is case-sensitive here,
    // so %H and %h stay distinct.
    sql.replace(QLatin1String("%H"), houseCondition)
        .replace(QLatin1String("%w"), QString::number(ware.Id));
    // The columns read and those of the ledger order, declared so the rows come straight
    // into typed columns.
    TQuerySet lines(db_);
    auto column = [&lines](TFieldKind kind, const char* name) {
        return lines.AddField(kind, QLatin1String(name));
    };
    const TField* codeFld = column(TFieldKind::Text, "BillCode");
    const TField* userCodeFld = column(TFieldKind::Text, "UserCode");
    const TField* deptFld = column(TFieldKind::Text, "Dept");
    const TField* briefFld = column(TFieldKind::Text, "Brief");
    const TField* qtyFld = column(TFieldKind::Float, "Qty");
    const TField* priceFld = column(TFieldKind::Float, "Price");
    const TField* fundFld = column(TFieldKind::Float, "Fund");
    const TField* dateFld = column(TFieldKind::DateTime, "BizDate");
    const TField* typeFld = column(TFieldKind::Integer, "BillType");
    const TField* billFld = column(TFieldKind::Integer, "MastId");
    // BillTime and LineId are read only for SetSort; their handles are not needed.
    column(TFieldKind::DateTime, "BillTime");
    column(TFieldKind::Integer, "LineId");
    const int n = lines.OpenSql(PeriodSql(sql, *db_, houseId, beginDate, endDate));
    if (n < 0)
        return false;
    // The union has no overall order; SetSort puts the read rows into ledger order before the
    // walk.
    lines.SetSort(QString::fromLatin1(LedgerSort));
    int takeouts = 0;
    int putins = 0;
    for (int v = 0; v < n; ++v) {
        const int type = int(typeFld->IntegerAt(v));
        // The line one beyond a capped part's cap only tells that its kind was cut; the
        // lines of the other kinds all stay.
        if ((type == btTakeout && ++takeouts > LineCap) ||
            (type == btPutin && ++putins > LineCap)) {
            // The ++ runs only for its own kind. With LineCap 500, the 501st stock-out line sets
            // capped_ and is skipped, while stock-in lines go on being counted separately.
            capped_ = true;
            continue;
        }
        const double qty = qtyFld->FloatAt(v);
        const double price = priceFld->FloatAt(v);
        const double fund = fundFld->FloatAt(v);
        rows.emplace_back(*this);
        TRowValues& row = rows.back();
        row.Set(BizDateFld, dateFld->ValueAt(v));
        row.Set(BillCodeFld, codeFld->ValueAt(v));
        row.Set(UserCodeFld, userCodeFld->ValueAt(v));
        row.Set(BriefFld, briefFld->ValueAt(v));
        row.Set(DeptFld, deptFld->ValueAt(v));
        row.Set(TypeIdFld, type);
        row.Set(BillIdFld, billFld->ValueAt(v));
        row.Set(QtyFld, qty);
        row.Set(PriceFld, price);
        // Fund is signed like Qty, so an outgoing line's amount shows as negative.
        row.Set(FundFld, qty < 0 ? -fund : fund);
        // Only a positive quantity is incoming; 0 falls to the outgoing branch. An outgoing line
        // of Qty -3 and Fund 30 gives OutQty 3 and OutFund 30, and lowers q by 3 and f by 30.
        if (qty > 0) {
            row.Set(InQtyFld, qty);
            row.Set(InPriceFld, price);
            row.Set(InFundFld, fund);
            q += qty;
            f += fund;
        } else {
            row.Set(OutQtyFld, -qty);
            row.Set(OutPriceFld, price);
            row.Set(OutFundFld, fund);
            q += qty;
            f -= fund;
        }
        // The running totals are rounded only for the row, so rounding does not build up from line
        // to line.
        SetStock(row, RoundQty(q), RoundFund(f));
        ReportProgress(n, v + 1);
    }
    FillTable(*this, rows);
    return result.Finished();
}
