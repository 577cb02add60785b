#pragma once

#include <QString>

#include "DataGenerator.h"

// The stock-out editor (offscreen) on a generated database, through the program's own
// connection (AppDatabase, connected to `url` for the run) and as operator "sa". Times are
// the medians of `runs`, in milliseconds: the wall-clock time, and beside it the processor
// time of this process (on a busy machine the steadier of the two; a database server's own
// work is not in it).
namespace EditorFigures {

struct TFigures {
    // The editor opened on the newest stock-out: built, loaded, shown, its events processed.
    double OpenMs = -1;
    double OpenCpuMs = -1;
    // A line of a ware of middling use added with the stock unit price as its price.
    double LinePriceMs = -1;
    double LinePriceCpuMs = -1;
    double LinePrice = 0;  // the price the line got (0: the ware has no stock price)
    // A new stock-out of 20 lines saved with the negative-stock check warning (control 1),
    // no line short; the saved document is deleted after each run.
    double SaveMs = -1;
    double SaveCpuMs = -1;
    int FirstRank = -1;  // the busiest and the least busy rank of the saved wares
    int LastRank = -1;
    QString Error;
};

TFigures Measure(const QString& url, const TGenOptions& options, int runs);

}  // namespace EditorFigures
