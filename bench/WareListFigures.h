#pragma once

#include <QString>

// The ware list window over a large catalogue, offscreen: a fresh SQLite file with `wares`
// wares in a class tree of `classes` classes. Times in milliseconds.
namespace WareListFigures {

struct TFigures {
    double OpenMs = -1;            // window made: wares loaded, tree built, grid attached
    double KeystrokeMs = -1;       // median of one typed character narrowing the list by name
    double WorstKeystrokeMs = -1;  // the slowest of those keystrokes
    QString Error;
};

TFigures Measure(int wares, int classes, int runs);

}  // namespace WareListFigures
