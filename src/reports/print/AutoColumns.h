#pragma once

#include "reports/print/PrintLayout.h"

// Adds the generated columns of the bands marked AutoColumns (see TPrintBand): one text per
// visible field of the first MasterData band's data set, widths shared out by the fields'
// sizes across the printable width, and a smaller font when they would not fit.
void ExpandAutoColumns(TPrintTemplate& report, const TPrintData& data);
