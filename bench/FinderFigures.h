#pragma once

#include <QString>

#include "DataGenerator.h"

class TDatabase;

// The stock-out finder (offscreen) searching every document of the last month of the
// generated documents: the median time of "查询", the list shown, in milliseconds.
namespace FinderFigures {

struct TFigures {
    double SearchMs = -1;
    double SearchCpuMs = -1;  // the processor time of this process
    int Rows = -1;
    QString Error;
};

TFigures Measure(TDatabase& db, const TGenOptions& options, int runs);

}  // namespace FinderFigures
