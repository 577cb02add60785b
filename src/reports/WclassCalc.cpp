/*
 * Totals stock amounts by ware class. Each Open* call runs one statement that already groups
 * amounts by class code, and Load folds its rows into sorted per-code sums: one store for the
 * balance and one per (BizId, SignId) pair for the period. The Sum* and Raw* readers then add up a
 * class together with every code it prefixes, or use the special codes for all wares or for
 * unclassified ones. Each Open* discards what the previous one loaded, so balance and period
 * figures are not held at the same time.
 */
#include "reports/WclassCalc.h"

#include "data/NumberFormats.h"
#include "reports/PeriodSql.h"

namespace {

// Each member joins its lines to the ware and the ware's class; a ware without a class gives
// a null code.
const char* const BalanceSql =
    "select c.Code as ClassId, sum(SignId*d.Fund) as Fund from (((putin m inner join putindl d "
    "on m.Id=d.MastId) inner join ware w on d.WareId=w.Id) left join wareclass c on "
    "w.ClassId=c.Id) where BizDate<=%s group by c.Code union all select c.Code, "
    "-1*sum(SignId*d.Fund) from (((takeout m inner join takeoutdl d on m.Id=d.MastId) inner "
    "join ware w on d.WareId=w.Id) left join wareclass c on w.ClassId=c.Id) where BizDate<=%s "
    "group by c.Code union all select c.Code, sum(d.Fund) from (((regulate m inner join "
    "regulatedl d on m.Id=d.MastId) inner join ware w on d.WareId=w.Id) left join wareclass c "
    "on w.ClassId=c.Id) where BizDate<=%s group by c.Code union all select c.Code, sum(Fund) "
    "from ((carrydl inner join ware w on carrydl.WareId=w.Id) left join wareclass c on "
    "w.ClassId=c.Id) group by c.Code";

// For one warehouse, transfers in add and transfers out subtract, and carried-over opening lines
// count only for that warehouse; the carry-over lines have no date filter in either statement.
const char* const BalanceHouseSql =
    "select c.Code as ClassId, sum(SignId*d.Fund) as Fund from (((putin m inner join putindl d "
    "on m.Id=d.MastId) inner join ware w on d.WareId=w.Id) left join wareclass c on "
    "w.ClassId=c.Id) where m.HouseId=%h and BizDate<=%s group by c.Code union all select "
    "c.Code, -1*sum(SignId*d.Fund) from (((takeout m inner join takeoutdl d on m.Id=d.MastId) "
    "inner join ware w on d.WareId=w.Id) left join wareclass c on w.ClassId=c.Id) where "
    "m.HouseId=%h and BizDate<=%s group by c.Code union all select c.Code, sum(d.Fund) from "
    "(((move m inner join movedl d on m.Id=d.MastId) inner join ware w on d.WareId=w.Id) left "
    "join wareclass c on w.ClassId=c.Id) where m.InId=%h and BizDate<=%s group by c.Code union "
    "all select c.Code, -1*sum(d.Fund) from (((move m inner join movedl d on m.Id=d.MastId) "
    "inner join ware w on d.WareId=w.Id) left join wareclass c on w.ClassId=c.Id) where "
    "m.OutId=%h and BizDate<=%s group by c.Code union all select c.Code, sum(d.Fund) from "
    "(((regulate m inner join regulatedl d on m.Id=d.MastId) inner join ware w on "
    "d.WareId=w.Id) left join wareclass c on w.ClassId=c.Id) where m.HouseId=%h and "
    "BizDate<=%s group by c.Code union all select c.Code, sum(Fund) from ((carrydl inner join "
    "ware w on carrydl.WareId=w.Id) left join wareclass c on w.ClassId=c.Id) where "
    "carrydl.HouseId=%h group by c.Code";

// Stock-in and stock-out keep each SignId as a separate row rather than netting it. Counts split
// into gains (kind 4, sign 1) and losses (kind 5, sign -1, amount negated). For example, count
// lines of 30 and -12 give 30 under (4, 1) and 12 under (5, -1).
const char* const ClassPeriodSql =
    "select 0 as BizId, c.Code as ClassId, SignId, sum(d.Fund) as Fund from (((putin m inner "
    "join putindl d on m.Id=d.MastId) inner join ware w on d.WareId=w.Id) left join wareclass "
    "c on w.ClassId=c.Id) where BizDate>=%dt1 and BizDate<=%dt2 group by c.Code, SignId union "
    "all select 1, c.Code, SignId, sum(d.Fund) from (((takeout m inner join takeoutdl d on "
    "m.Id=d.MastId) inner join ware w on d.WareId=w.Id) left join wareclass c on "
    "w.ClassId=c.Id) where BizDate>=%dt1 and BizDate<=%dt2 group by c.Code, SignId union all "
    "select 4, c.Code, 1, sum(d.Fund) from (((regulate m inner join regulatedl d on "
    "m.Id=d.MastId) inner join ware w on d.WareId=w.Id) left join wareclass c on "
    "w.ClassId=c.Id) where d.Fund>=0 and BizDate>=%dt1 and BizDate<=%dt2 group by c.Code union "
    "all select 5, c.Code, -1, -1*sum(d.Fund) from (((regulate m inner join regulatedl d on "
    "m.Id=d.MastId) inner join ware w on d.WareId=w.Id) left join wareclass c on "
    "w.ClassId=c.Id) where d.Fund<0 and BizDate>=%dt1 and BizDate<=%dt2 group by c.Code";

// Adds transfers in (kind 2, sign 1) and out (kind 3, sign -1) with their stored amounts, and
// limits every branch to the warehouse.
const char* const ClassPeriodHouseSql =
    "select 0 as BizId, c.Code as ClassId, SignId, sum(d.Fund) as Fund from (((putin m inner "
    "join putindl d on m.Id=d.MastId) inner join ware w on d.WareId=w.Id) left join wareclass "
    "c on w.ClassId=c.Id) where m.HouseId=%h and BizDate>=%dt1 and BizDate<=%dt2 group by "
    "c.Code, SignId union all select 1, c.Code, SignId, sum(d.Fund) from (((takeout m inner "
    "join takeoutdl d on m.Id=d.MastId) inner join ware w on d.WareId=w.Id) left join "
    "wareclass c on w.ClassId=c.Id) where m.HouseId=%h and BizDate>=%dt1 and BizDate<=%dt2 "
    "group by c.Code, SignId union all select 2, c.Code, 1, sum(d.Fund) from (((move m inner "
    "join movedl d on m.Id=d.MastId) inner join ware w on d.WareId=w.Id) left join wareclass c "
    "on w.ClassId=c.Id) where m.InId=%h and BizDate>=%dt1 and BizDate<=%dt2 group by c.Code "
    "union all select 3, c.Code, -1, sum(d.Fund) from (((move m inner join movedl d on "
    "m.Id=d.MastId) inner join ware w on d.WareId=w.Id) left join wareclass c on "
    "w.ClassId=c.Id) where m.OutId=%h and BizDate>=%dt1 and BizDate<=%dt2 group by c.Code "
    "union all select 4, c.Code, 1, sum(d.Fund) from (((regulate m inner join regulatedl d on "
    "m.Id=d.MastId) inner join ware w on d.WareId=w.Id) left join wareclass c on "
    "w.ClassId=c.Id) where m.HouseId=%h and d.Fund>=0 and BizDate>=%dt1 and BizDate<=%dt2 "
    "group by c.Code union all select 5, c.Code, -1, -1*sum(d.Fund) from (((regulate m inner "
    "join regulatedl d on m.Id=d.MastId) inner join ware w on d.WareId=w.Id) left join "
    "wareclass c on w.ClassId=c.Id) where m.HouseId=%h and d.Fund<0 and BizDate>=%dt1 and "
    "BizDate<=%dt2 group by c.Code";

QVariant NullIfZero(double total) {
    // A total of 0.004 rounds to 0 and becomes null, so a class whose rounded amount is nothing
    // shows as empty.
    const double rounded = RoundFund(total);
    return rounded == 0 ? QVariant() : QVariant(rounded);
}

}  // namespace

const QString TWclassCalc::AllClasses = QStringLiteral("all");
const QString TWclassCalc::NoClass = QStringLiteral("null");

TWclassCalc::TWclassCalc(TDatabase* database, QObject* parent) : TQuerySet(database, parent) {}

double TWclassCalc::TClassSums::Sum(const QString& classCode) const {
    // NoClass gives only the lines whose ware has no class; AllClasses adds those to every
    // classified code.
    if (classCode == NoClass)
        return unclassified;
    double total = 0;
    if (classCode == AllClasses) {
        total = unclassified;
        for (const auto& [code, amount] : byCode)
            total += amount;
        return total;
    }
    // The class and its descendants: every code that starts with the class's code, which sit
    // together from the first code not below it.
    for (auto it = byCode.lower_bound(classCode);
         it != byCode.end() && it->first.startsWith(classCode); ++it)
        total += it->second;
    // With codes 01, 0101, 0102 and 02, class 01 totals the first three: the scan starts at 01 and
    // stops at 02. A code with no entries gives 0.
    return total;
}

int TWclassCalc::Load(const QString& sql, bool period, int houseId, const QDate& d1,
                      const QDate& d2) {
    // Period statements get their warehouse and date range from PeriodSql. Balance statements get
    // %h and %s replaced here, with the date as the database's date literal; a statement without
    // %h ignores the warehouse.
    const QString text = period ? PeriodSql(sql, *Database(), houseId, d1, d2)
                                : QString(sql)
                                      .replace(QLatin1String("%h"), QString::number(houseId))
                                      .replace(QLatin1String("%s"), Database()->DateLiteral(d1));
    // Both stores are emptied before the query, so a failed statement (rows -1, loop skipped)
    // leaves every sum at 0.
    balance_ = {};
    period_.clear();
    Close();
    // The two shapes differ in their columns.
    ClearFields();
    const TField* bizFld =
        period ? AddField(TFieldKind::Integer, QStringLiteral("BizId")) : nullptr;
    const TField* codeFld = AddField(TFieldKind::Text, QStringLiteral("ClassId"));
    const TField* signFld =
        period ? AddField(TFieldKind::Integer, QStringLiteral("SignId")) : nullptr;
    const TField* fundFld = AddField(TFieldKind::Float, QStringLiteral("Fund"));
    const int rows = OpenSql(text);
    for (int v = 0; v < rows; ++v) {
        // Period rows go to the store of their (BizId, SignId) pair, created at its first row; all
        // balance rows go to one store.
        TClassSums& sums =
            period ? period_[{int(bizFld->IntegerAt(v)), int(signFld->IntegerAt(v))}] : balance_;
        const double amount = fundFld->FloatAt(v);  // a null sum reads as 0
        // A null code comes from the left join: a ware without a class.
        if (codeFld->IsNullAt(v))
            sums.unclassified += amount;
        else
            sums.byCode[codeFld->StringAt(v)] += amount;
    }
    return rows;
}

int TWclassCalc::OpenBalance(const QDate& upToDate) {
    // houseId 0 because this statement has no warehouse placeholder; the second date is unused for
    // balances.
    return Load(QString::fromUtf8(BalanceSql), false, 0, upToDate, QDate());
}

int TWclassCalc::OpenBalanceH(int houseId, const QDate& upToDate) {
    return Load(QString::fromUtf8(BalanceHouseSql), false, houseId, upToDate, QDate());
}

int TWclassCalc::OpenPeriod(const QDate& beginDate, const QDate& endDate) {
    return Load(QString::fromUtf8(ClassPeriodSql), true, 0, beginDate, endDate);
}

int TWclassCalc::OpenPeriodH(int houseId, const QDate& beginDate, const QDate& endDate) {
    return Load(QString::fromUtf8(ClassPeriodHouseSql), true, houseId, beginDate, endDate);
}

double TWclassCalc::RawClass(const QString& classCode) const {
    return balance_.Sum(classCode);
}

double TWclassCalc::RawClassKind(const QString& classCode, int bizId, int signId) const {
    const auto it = period_.constFind({bizId, signId});
    // A kind and direction with no rows, such as transfers over all warehouses, gives 0.
    return it == period_.constEnd() ? 0 : it->Sum(classCode);
}

QVariant TWclassCalc::SumClass(const QString& classCode) const {
    return NullIfZero(RawClass(classCode));
}

QVariant TWclassCalc::SumClassKind(const QString& classCode, int bizId, int signId) const {
    return NullIfZero(RawClassKind(classCode, bizId, signId));
}
