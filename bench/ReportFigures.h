#pragma once

#include <QList>
#include <QMap>
#include <QString>
#include <functional>

#include "DataGenerator.h"

class TDatabase;

// The timed reports of lumora-admin report, each for the last month and the last year of the
// generated documents (stock lists at the end of either), over all warehouses and in the
// first one. Times are milliseconds.
namespace ReportFigures {

struct TFigures {
    // By report name: the slowest of its variants (month or year, all warehouses or one).
    QMap<QString, double> SlowestMs;
    // TWareDetailSetH over one year in every warehouse: the busiest ware and one of middling
    // use, the same wares at every size.
    double WareDetailBusyMs = -1;
    double WareDetailMiddlingMs = -1;
};

// Times every report on a connected benchmark database, printing one raw line per variant
// through `raw(name, value)`.
TFigures Measure(TDatabase& db, const TGenOptions& options, int runs,
                 const std::function<void(const QString&, const QString&)>& raw);

// A figure to print and, when Limit > 0, to judge against its limit.
struct TJudgement {
    QString Name;
    double Value = -1;
    double Limit = -1;
};
// The report figures at the largest size beside the bare scan, and the growth of the ware
// ledger from the base size (only when two sizes ran).
QList<TJudgement> Judgements(double scanMs, const TFigures& base, const TFigures& top, bool growth);

}  // namespace ReportFigures
