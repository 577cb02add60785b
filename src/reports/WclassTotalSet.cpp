/*
 * Builds the ware class summary rows in memory and writes them to the table in one step. Calculate
 * reads the class list and sorts it with ClassCodeBefore, then adds the all-wares row, one row per
 * class and the no-class row. It fills the period columns from one TWclassCalc opened over the
 * period's lines. A second TWclassCalc, opened over the balance up to the day before the period,
 * gives the opening and closing amounts. Progress is reported over four passes of n steps each,
 * where n is the class count plus two.
 */
#include "reports/WclassTotalSet.h"

#include <algorithm>

#include "data/NumberFormats.h"
#include "data/qzLib.h"
#include "masterdata/FundField.h"
#include "reports/PeriodSql.h"
#include "reports/ReportColumns.h"
#include "reports/WclassCalc.h"

// Compares the codes segment by segment, splitting at full stops, and decides at the first pair of
// segments that differ. Two numeric segments compare by value, any other pair by text. Example:
// "2.5" against "10.1" compares 2 with 10 and is true, while a plain text compare would put "10"
// first.
bool ClassCodeBefore(const QString& a, const QString& b) {
    const QStringList x = a.split(QLatin1Char('.'));
    const QStringList y = b.split(QLatin1Char('.'));
    for (int i = 0; i < x.size() && i < y.size(); ++i) {
        if (x[i] == y[i])
            continue;
        bool xNumber = false;
        bool yNumber = false;
        const qlonglong xv = x[i].toLongLong(&xNumber);
        const qlonglong yv = y[i].toLongLong(&yNumber);
        // Segments such as "02" and "2" are equal as numbers but not as text, so they fall through
        // to the text compare and the order stays strict.
        if (xNumber && yNumber && xv != yv)
            return xv < yv;
        return x[i] < y[i];
    }
    // When every shared segment is equal, the shorter code comes first, so "1.3" precedes "1.3.2";
    // two equal codes give false both ways.
    return x.size() < y.size();
}

TWclassTotalBase::TWclassTotalBase(bool byHouse, TDatabase* database, QObject* parent)
    : TFundTotalSet(database, parent), byHouse_(byHouse) {
    WclassCodeFld = AddFieldDef(TFieldKind::Text, QStringLiteral("WclassCode"), 150, false,
                                QStringLiteral("分类编码"));
    WclassNameFld = AddFieldDef(TFieldKind::Text, QStringLiteral("WclassName"), 150, true,
                                QStringLiteral("分类名称"));
    WclassName2Fld = AddFieldDef(TFieldKind::Text, QStringLiteral("WclassName2"), 250, true,
                                 QStringLiteral("分类项目"));
    // The fund columns are declared after the three class columns and before the balance check,
    // which fixes the column order; byHouse_ is passed on so the warehouse variant declares its
    // own set.
    DeclareFunds(byHouse_);
    PingHeingFld = TFundField::Apply(
        AddField(TFieldKind::Float, QStringLiteral("PingHeing"), true, QStringLiteral("平衡")));
    // Called only after every field definition, so the table is created with all of them.
    CreateTable();
}

bool TWclassTotalBase::Calculate(const RPeriodWhere& conditions) {
    TTiming timing(*this);
    where_->Assign(conditions);
    // Guards each return below: the header promises an empty table whenever Calculate gives false,
    // and only the final Finished call marks the rebuild complete.
    TEmptyUnlessFinished result(*this);
    const QDate begin = conditions.BeginDate;
    const QDate end = conditions.EndDate;
    if (!PeriodInOrder(begin, end))
        return false;
    const int house = conditions.HouseId;

    // The rows: all wares, the classes in tree order, the wares without a class.
    TQuerySet classes(db_);
    // OpenSql returns the row count, or a negative value when the statement fails.
    const int classCount =
        classes.OpenSql(QStringLiteral("select Code, Name from wareclass order by Code"));
    if (classCount < 0)
        return false;
    std::vector<std::pair<QString, QString>> list;
    for (int v = 0; v < classCount; ++v)
        list.emplace_back(classes.Field(0)->StringAt(v), classes.Field(1)->StringAt(v));
    // The database orders codes as text, which puts "10" before "2", so the list is sorted again
    // by segment values; stable_sort keeps codes that compare equal in database order.
    std::stable_sort(list.begin(), list.end(), [](const auto& a, const auto& b) {
        return ClassCodeBefore(a.first, b.first);
    });
    std::vector<TRowValues> rows;
    std::vector<QString> codes;
    // Rows and codes are appended together, so codes[r] is always the code that the row at index r
    // is summed by, including the two special codes.
    auto add = [&](const QString& code, const QString& name, const QString& name2) {
        rows.emplace_back(*this);
        rows.back().Set(WclassCodeFld, code);
        rows.back().Set(WclassNameFld, name);
        rows.back().Set(WclassName2Fld, name2);
        codes.push_back(code);
    };
    // Four passes of n steps each: the row list, the period columns, the opening and the closing
    // amounts. Example: 10 classes give n = 12 and total = 48, and the passes end at 12, 24, 36
    // and 48.
    const int n = classCount + 2;
    const int total = 4 * n;
    add(TWclassCalc::AllClasses, QStringLiteral("全部"), QStringLiteral("全部"));
    ReportProgress(total, 1);
    for (const auto& [code, className] : list) {
        // Every class name gets four leading spaces. WclassName2 adds 2 × code length − 4 more, so
        // the indent grows with the code's length: "01" adds none, "01.02" adds six.
        const QString name = RepeatChar(QLatin1Char(' '), 4) + className;
        add(code, name, RepeatChar(QLatin1Char(' '), int(2 * code.size() - 4)) + name);
        ReportProgress(total, int(rows.size()));
    }
    add(TWclassCalc::NoClass, QStringLiteral("未分类"), QStringLiteral("未分类"));
    ReportProgress(total, n);

    TWclassCalc period(db_);
    if ((byHouse_ ? period.OpenPeriodH(house, begin, end) : period.OpenPeriod(begin, end)) < 0)
        return false;
    // The amounts of bizId0 are summed with sign 1 into the "0" column, those of bizId1 with sign
    // −1 into the "1" column, and the "9" column holds their difference. Put-in and take-out use
    // one business id for both directions; regulation puts gains in "0" and losses in "1".
    struct TKindColumns {
        int bizId0, bizId1;
        TField* fields[3];  // the "0", "1" and "9" columns
    };
    std::vector<TKindColumns> kinds = {
        {TWclassCalc::kPutin, TWclassCalc::kPutin, {InFund0Fld, InFund1Fld, InFund9Fld}},
        {TWclassCalc::kTakeout, TWclassCalc::kTakeout, {OutFund0Fld, OutFund1Fld, OutFund9Fld}},
        {TWclassCalc::kGain, TWclassCalc::kLoss, {ReguFund0Fld, ReguFund1Fld, ReguFund9Fld}}};
    // The transfer columns exist only per warehouse; they are inserted before the regulation
    // entry.
    if (byHouse_)
        kinds.insert(kinds.begin() + 2, {TWclassCalc::kMoveIn,
                                         TWclassCalc::kMoveOut,
                                         {MoveFund0Fld, MoveFund1Fld, MoveFund9Fld}});
    for (int r = 0; r < n; ++r) {
        TRowValues& row = rows[size_t(r)];
        for (const TKindColumns& k : kinds) {
            const QVariant a = period.SumClassKind(codes[size_t(r)], k.bizId0, 1);
            const QVariant b = period.SumClassKind(codes[size_t(r)], k.bizId1, -1);
            row.Set(k.fields[0], a);
            row.Set(k.fields[1], b);
            // A null sum converts to 0 here, so a class with no lines in either direction gets a
            // null net column.
            row.Set(k.fields[2], NullIfZero(a.toDouble() - b.toDouble()));
        }
        ReportProgress(total, n + r + 1);
    }

    // The opening balance, and the closing one as the opening plus the period's movements:
    // both come from the same rows as two balance statements would, and the lines are read
    // once instead of twice.
    TWclassCalc balance(db_);
    // The balance is taken at the day before BeginDate, so it holds everything before the period.
    if ((byHouse_ ? balance.OpenBalanceH(house, begin.addDays(-1))
                  : balance.OpenBalance(begin.addDays(-1))) < 0)
        return false;
    for (int r = 0; r < n; ++r) {
        rows[size_t(r)].Set(BeginFundFld, balance.SumClass(codes[size_t(r)]));
        ReportProgress(total, 2 * n + r + 1);
    }
    for (int r = 0; r < n; ++r) {
        TRowValues& row = rows[size_t(r)];
        const QString& code = codes[size_t(r)];
        // The closing amount adds the unrounded period sums to the unrounded opening and is
        // rounded only once at the end. The computed value adds the shown, already rounded
        // columns, and BalanceCheck compares the two.
        double closing = balance.RawClass(code);
        double computed = row.Number(BeginFundFld);
        for (const TKindColumns& k : kinds) {
            // The take-out kind is recognised by its "0" column and subtracts; all other kinds,
            // transfers and regulation included, add their net amount.
            const double direction = k.fields[0] == OutFund0Fld ? -1 : 1;
            closing += direction * (period.RawClassKind(code, k.bizId0, 1) -
                                    period.RawClassKind(code, k.bizId1, -1));
            computed += direction * row.Number(k.fields[2]);
        }
        const double endFund = RoundFund(closing);
        row.Set(EndFundFld, NullIfZero(endFund));
        row.Set(PingHeingFld, BalanceCheck(endFund, computed));
        ReportProgress(total, 3 * n + r + 1);
    }

    // Writes the collected rows into the table only after every statement has succeeded.
    FillTable(*this, rows);
    return result.Finished();
}
