#pragma once

#include <QString>
#include <functional>

// The data grid over a large in-memory set (rows x 10 columns), offscreen, never shown. Times in
// milliseconds.
namespace GridFigures {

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
