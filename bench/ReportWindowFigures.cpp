/*
 * Compares each report window's query, up to its painted grid, with the bare calculator for the
 * same conditions over the last year of the generated dates. Windows lists the cases, and Measure
 * builds each window and calculator once, then alternates timed runs and reports both medians and
 * their ratio through `raw`. A window counts as a miss when the ratio exceeds 1.1 or any query or
 * calculation failed, and the number of misses is returned.
 */
#include "ReportWindowFigures.h"

#include <QCoreApplication>
#include <QDate>
#include <algorithm>
#include <memory>
#include <vector>

#include "BenchTimer.h"
#include "data/Database.h"
#include "reports/HouseTotalSet.h"
#include "reports/ui/CalcReportFrm.h"
#include "reports/ui/HouseTotalReportFrm.h"
#include "widgets/ui/qzDateTimePicker.h"

namespace ReportWindowFigures {

namespace {

struct TPeriod {
    QDate Begin;
    QDate End;
};

// One timed window: the window with its conditions set, and the calculator alone for the
// same conditions (made once, run as often as asked).
struct TWindowCase {
    const char* Name;
    std::function<std::unique_ptr<TCalcReportFrm>(TDatabase&, const TPeriod&)> Window;
    std::function<std::function<bool()>(TDatabase&, const TPeriod&)> Calculator;
};

// The timed windows; each window with a calculator of its own adds its row here.
std::vector<TWindowCase> Windows() {
    return {
        {"house_total",
         [](TDatabase& db, const TPeriod& p) {
             auto frm = std::make_unique<THouseTotalReportFrm>(nullptr, &db);
             frm->dtpBegin1->SetAsDate(p.Begin);
             frm->dtpEnd1->SetAsDate(p.End);
             return std::unique_ptr<TCalcReportFrm>(std::move(frm));
         },
         [](TDatabase& db, const TPeriod& p) {
             // The set is held by shared_ptr inside the returned function, so it lives as long as
             // any copy of that function.
             auto set = std::make_shared<THouseTotalSet>(&db);
             RPeriodWhere w;
             w.BeginDate = p.Begin;
             w.EndDate = p.End;
             return std::function<bool()>([set, w] { return set->Calculate(w); });
         }},
    };
}

}  // namespace

int Measure(TDatabase& db, const TGenOptions& options, int runs,
            const std::function<void(const QString&, const QString&)>& raw) {
    const QDate last = options.FirstDate.addDays(options.Days - 1);
    const TPeriod year{last.addYears(-1).addDays(1), last};
    int misses = 0;
    for (const TWindowCase& c : Windows()) {
        const QString name = QString::fromLatin1(c.Name);
        // Shown and given its events before timing, so the first show and paint fall outside every
        // timed run.
        std::unique_ptr<TCalcReportFrm> frm = c.Window(db, year);
        frm->show();
        QCoreApplication::processEvents();
        const std::function<bool()> calculate = c.Calculator(db, year);
        // Window and calculator take turns, so a busy moment of the machine hits both alike.
        std::vector<double> windowMs, calcMs;
        bool filled = true;
        // At least one run even when `runs` is below 1, so both medians have a value.
        for (int r = 0; r < std::max(1, runs); ++r) {
            windowMs.push_back(TimeMs([&] {
                frm->Query();
                QCoreApplication::processEvents();  // the grid painted
            }));
            filled = filled && frm->DataReady();
            calcMs.push_back(TimeMs([&] { filled = calculate() && filled; }));
        }
        const double window = Median(windowMs);
        const double calc = Median(calcMs);
        // E.g. a window at 110 ms against a calculator at 100 ms gives 1.1, still ok, while 120 ms
        // gives 1.2, a MISS; a failed query or calculation gives -1, which also counts as a miss.
        const double ratio = filled && calc > 0 ? window / calc : -1;
        const bool ok = ratio > 0 && ratio <= 1.1;
        misses += ok ? 0 : 1;
        raw(QStringLiteral("report_window_%1_ms").arg(name), QString::number(window, 'f', 2));
        raw(QStringLiteral("report_calc_%1_ms").arg(name), QString::number(calc, 'f', 2));
        raw(QStringLiteral("report_window_vs_calc_%1").arg(name),
            filled ? QStringLiteral("%1 (target <= 1.1: %2)")
                         .arg(QString::number(ratio, 'f', 3),
                              ok ? QStringLiteral("ok") : QStringLiteral("MISS"))
                   : QStringLiteral("n/a (the calculation failed)"));
    }
    return misses;
}

}  // namespace ReportWindowFigures
