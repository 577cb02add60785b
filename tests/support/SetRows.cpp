/*
 * Fills a data set with test rows and reads back the first field of each visible row, after
 * sorting and filtering.
 */
#include "support/SetRows.h"

void LoadRows(TDataSet& ds, const QList<QVariantList>& rows) {
    ds.Open();
    for (const QVariantList& r : rows)
        ds.AppendRow(r.constData(), int(r.size()));
    ds.EndLoad();
}

QList<qint64> Ids(const TDataSet& ds) {
    QList<qint64> ids;
    for (int v = 0; v < ds.RecordCount(); ++v)
        ids << ds.Field(0)->IntegerAt(v);
    return ids;
}
