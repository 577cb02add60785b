#pragma once

#include <QString>
#include <QVariant>

#include "data/DataSet.h"

// A cell as grids and their exports show it: numbers in the field's display format or their
// shortest form, dates as yyyy-MM-dd (with the time when there is one), Null as empty.
QString CellText(const TField& field, const QVariant& value);
QString CellText(const TField& field, int viewRow);
