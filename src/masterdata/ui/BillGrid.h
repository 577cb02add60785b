#pragma once

#include <QHash>
#include <QString>
#include <QStringList>
#include <algorithm>

#include "widgets/ui/qzBillGrid.h"

// The line grid of the document windows.
class TBillGrid : public TqzBillGrid {
    Q_OBJECT
public:
    using TqzBillGrid::TqzBillGrid;

    // Column widths by field name where no layout is saved: a document's line fits its
    // window instead of every text column taking the width of its longest possible value.
    QHash<QString, int> DefaultWidths;
    // The columns that lead, in this order, where no layout is saved (the others follow in the
    // set's order): what a clerk types and checks sits in view without scrolling sideways.
    QStringList DefaultOrder;

protected:
    void ArrangeDefaultColumns(std::vector<TGridColumn>& columns) override {
        std::stable_sort(columns.begin(), columns.end(),
                         [this](const TGridColumn& a, const TGridColumn& b) {
                             return Rank(a.FieldName) < Rank(b.FieldName);
                         });
        for (TGridColumn& column : columns)
            if (const auto it = DefaultWidths.constFind(column.FieldName);
                it != DefaultWidths.constEnd())
                column.Width = *it;
    }

private:
    qsizetype Rank(const QString& fieldName) const {
        const qsizetype at = DefaultOrder.indexOf(fieldName);
        return at < 0 ? DefaultOrder.size() : at;
    }
};
