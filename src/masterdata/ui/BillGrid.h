#pragma once

#include "widgets/ui/qzBillGrid.h"

// The line grid of the document windows.
class TBillGrid : public TqzBillGrid {
    Q_OBJECT
public:
    using TqzBillGrid::TqzBillGrid;
};
