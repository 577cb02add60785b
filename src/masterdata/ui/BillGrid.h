#pragma once

#include <QHash>
#include <QString>

#include "widgets/ui/qzBillGrid.h"

// The line grid of the document windows.
class TBillGrid : public TqzBillGrid {
    Q_OBJECT
public:
    using TqzBillGrid::TqzBillGrid;

    // Column widths by field name where no layout is saved: a document's line fits its
    // window instead of every text column taking the width of its longest possible value.
    QHash<QString, int> DefaultWidths;

protected:
    void ArrangeDefaultColumns(std::vector<TGridColumn>& columns) override {
        for (TGridColumn& column : columns)
            if (const auto it = DefaultWidths.constFind(column.FieldName);
                it != DefaultWidths.constEnd())
                column.Width = *it;
    }
};
