#pragma once

#include <QString>
#include <functional>
#include <memory>

class TDataSet;

// The data grid over a large in-memory set (rows x 10 columns), offscreen, never shown. Times in
// milliseconds.
namespace GridFigures {

// Ten columns of the kinds a ledger shows: keys, codes and names, quantities and amounts, a
// date and a flag.
std::unique_ptr<TDataSet> LargeSet(int rows);

struct TFigures {
    double OpenMs = -1;       // model attached and the first screen of rows painted
    double SortMs = -1;       // a title click on a number column, through the grid
    double SetSortMs = -1;    // the set's own sort of the same column
    double PageMs = -1;       // formatting one screen of rows at the end of the set
    double PaintMs = -1;      // scrolling there and painting that screen
    double BytesPerRow = -1;  // memory the open grid adds per row of the set
    double FooterSumMs = -1;  // the footers of two sum columns
    QString Error;
};

TFigures Measure(int rows, int runs,
                 const std::function<void(const QString&, const QString&)>& raw);

}  // namespace GridFigures
