#pragma once

#include <QString>
#include <functional>

#include "DataGenerator.h"

class TDatabase;

// The report windows beside their calculators, offscreen: for each window of the table, "查询"
// up to the filled and painted grid, against the calculator alone for the same conditions
// (the last year of the generated documents). Times in milliseconds.
namespace ReportWindowFigures {

// Prints per window "report_window_vs_calc_<name>: ratio (target ...)" and both times through
// `raw(name, value)`; returns the number of windows over the target or failed.
int Measure(TDatabase& db, const TGenOptions& options, int runs,
            const std::function<void(const QString&, const QString&)>& raw);

}  // namespace ReportWindowFigures
