#pragma once

// The ware class tree view over a large class tree, offscreen. Times in milliseconds.
namespace ClassTreeFigures {

// Builds the tree view from `classes` class records (three levels, in SlfId order, as the class
// set reads them) with the fixed nodes; the median of `runs` loads.
double LoadMs(int classes, int runs);

}  // namespace ClassTreeFigures
