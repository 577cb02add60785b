#pragma once

#include "masterdata/MasterRecords.h"

// The ware class tree view over a large class tree, offscreen. Times in milliseconds.
namespace ClassTreeFigures {

// `count` classes in three levels: top classes of 9 subclasses with 10 classes each, numbered
// in pre-order as the class editor saves them.
RWareCatas Classes(int count);

// Builds the tree view from `classes` class records (three levels, in SlfId order, as the class
// set reads them) with the fixed nodes; the median of `runs` loads.
double LoadMs(int classes, int runs);

}  // namespace ClassTreeFigures
