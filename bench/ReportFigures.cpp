/*
 * Times each report calculator on a benchmark database as the median of `runs`, for the last month
 * and the last year of the generated dates, over all warehouses and in warehouse 1. Each variant
 * goes out through `raw`, and the slowest time per report name is kept. The ware ledger is timed
 * apart for a busy ware and a middling one over the year. Judgements then turns the figures of the
 * largest size into ratios against the bare scan and, when two sizes ran, into the growth of the
 * ware ledger between them.
 */
#include "ReportFigures.h"

#include <QDate>
#include <algorithm>
#include <stdexcept>

#include "BenchTimer.h"
#include "data/Database.h"
#include "masterdata/WareSet.h"
#include "reports/DeptDetailSet.h"
#include "reports/HouseDetailSet.h"
#include "reports/HouseTotalSet.h"
#include "reports/WareDetailSetH.h"
#include "reports/WareStockSet.h"
#include "reports/WareTotalSet.h"
#include "reports/WclassTotalSet.h"

namespace ReportFigures {

namespace {

struct TPeriod {
    const char* Name;
    QDate Begin;
    QDate End;
};

// The last month and the last year of the generated dates.
QList<TPeriod> Periods(const TGenOptions& o) {
    // The month runs from the 1st of the last date's month to that date; the year runs from one
    // year back plus a day, so it holds 365 or 366 days including the last.
    const QDate last = o.FirstDate.addDays(o.Days - 1);
    return {{"month", QDate(last.year(), last.month(), 1), last},
            {"year", last.addYears(-1).addDays(1), last}};
}

// A calculator that returns false throws here, which ends MedianMs and the whole Measure.
void Check(bool done, const QString& what) {
    if (!done)
        throw std::runtime_error(("the report failed: " + what).toStdString());
}

}  // namespace

TFigures Measure(TDatabase& db, const TGenOptions& options, int runs,
                 const std::function<void(const QString&, const QString&)>& raw) {
    TFigures f;
    auto time = [&](const QString& name, const QString& variant, const std::function<bool()>& run) {
        const double ms = MedianMs(runs, [&] { Check(run(), name + QLatin1Char(' ') + variant); });
        raw(QStringLiteral("report_%1_%2_ms").arg(name, variant), QString::number(ms, 'f', 2));
        // QMap's operator[] inserts 0 for a new name, so the first variant of a report always
        // becomes its slowest so far.
        double& slowest = f.SlowestMs[name];
        slowest = std::max(slowest, ms);
        return ms;
    };
    const int house = 1;
    for (const TPeriod& p : Periods(options)) {
        const QString when = QLatin1String(p.Name);
        RPeriodWhere w;
        w.BeginDate = p.Begin;
        w.EndDate = p.End;
        w.HouseId = house;
        time(QStringLiteral("house-total"), when, [&] { return THouseTotalSet(&db).Calculate(w); });
        time(QStringLiteral("wclass-total"), when,
             [&] { return TWclassTotalSet(&db).Calculate(w); });
        time(QStringLiteral("wclass-total"), when + QStringLiteral("_house"),
             [&] { return TWclassTotalSetH(&db).Calculate(w); });
        time(QStringLiteral("ware-total"), when, [&] { return TWareTotalSet(&db).Calculate(w); });
        time(QStringLiteral("ware-total"), when + QStringLiteral("_house"),
             [&] { return TWareTotalSetH(&db).Calculate(w); });
        time(QStringLiteral("house-detail"), when,
             [&] { return THouseDetailSet(&db).Calculate(p.Begin, p.End, -1, QString()); });
        time(QStringLiteral("house-detail"), when + QStringLiteral("_house"),
             [&] { return THouseDetailSet(&db).Calculate(p.Begin, p.End, house, QString()); });
        time(QStringLiteral("dept-detail"), when,
             [&] { return TDeptDetailSet(&db).Calculate(1, QString(), p.Begin, p.End); });
        RWareStockWhere s;
        s.EndDate = p.End;
        time(QStringLiteral("ware-stock"), when, [&] { return TWareStockSetH(&db).Calculate(s); });
        time(QStringLiteral("ware-stock-all"), when,
             [&] { return TWareStockSetAll(&db).Calculate(s); });
        // Set only after the two all-warehouse stock lists, so the same conditions serve first
        // without and then with the warehouse.
        s.HouseId = house;
        time(QStringLiteral("ware-stock"), when + QStringLiteral("_house"),
             [&] { return TWareStockSetH(&db).Calculate(s); });
    }
    const TPeriod year = Periods(options).value(1);
    auto wareDetail = [&](int rank, const QString& variant) {
        RWare ware;
        // Rank 0 gives the busiest ware and Wares / 2 a middling one; a ware that cannot be found
        // throws.
        if (!TWareSet::FindWare(WareOfRank(options, rank), ware, db))
            throw std::runtime_error("the benchmark ware is missing");
        return time(QStringLiteral("ware-detail"), variant, [&] {
            return TWareDetailSetH(&db).Calculate(-1, QString(), ware, year.Begin, year.End);
        });
    };
    f.WareDetailBusyMs = wareDetail(0, QStringLiteral("year_busy"));
    f.WareDetailMiddlingMs = wareDetail(options.Wares / 2, QStringLiteral("year_middling"));
    return f;
}

QList<TJudgement> Judgements(double scanMs, const TFigures& base, const TFigures& top,
                             bool growth) {
    // Summaries and stock lists stay within 3x of the scan; ledgers list lines and have no
    // such target.
    const QStringList ledgers{QStringLiteral("house-detail"), QStringLiteral("dept-detail"),
                              QStringLiteral("ware-detail")};
    QList<TJudgement> list;
    // One judgement per report name, e.g. a slowest 90 ms against a 40 ms scan gives 2.25, within
    // the limit of 3; the ledgers get limit -1, so they are printed but not judged, and a scan of
    // 0 or less gives the value -1.
    for (auto it = top.SlowestMs.cbegin(); it != top.SlowestMs.cend(); ++it)
        list << TJudgement{QStringLiteral("summary_%1_vs_scan").arg(it.key()),
                           scanMs > 0 ? it.value() / scanMs : -1,
                           ledgers.contains(it.key()) ? -1.0 : 3.0};
    // Gives -1 unless two sizes ran and both times are usable, so a missing base yields no ratio.
    auto ratio = [growth](double a, double b) { return growth && a >= 0 && b > 0 ? a / b : -1; };
    list << TJudgement{QStringLiteral("ware_detail_growth"),
                       ratio(top.WareDetailBusyMs, base.WareDetailBusyMs), 2};
    list << TJudgement{QStringLiteral("ware_detail_middling_growth"),
                       ratio(top.WareDetailMiddlingMs, base.WareDetailMiddlingMs), 2};
    return list;
}

}  // namespace ReportFigures
