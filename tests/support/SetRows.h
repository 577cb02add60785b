#pragma once

#include <QList>
#include <QVariant>

#include "data/DataSet.h"

// Opens the set and loads the rows as a read would, in order (a Null in a row stays Null).
void LoadRows(TDataSet& ds, const QList<QVariantList>& rows);

// The first field of every row, as the set shows them (sort and filter applied).
QList<qint64> Ids(const TDataSet& ds);
