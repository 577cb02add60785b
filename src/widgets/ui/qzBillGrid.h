#pragma once

#include "widgets/ui/qzDBGrid.h"

// The grid of a document's lines: cells the user may change open their editor when entered and
// post the row when left; Enter moves to the next editable cell, then to the next line, and
// past the last editable cell of the last line raises PastLastCell (the document adds a line).
// Read-only cells are tinted in alternating row colours; Shift+click selects a range of rows.
class TqzBillGrid : public TqzDBGrid {
    Q_OBJECT
public:
    explicit TqzBillGrid(QWidget* parent = nullptr, TDatabase* database = nullptr);

    // The cell Enter moves to from (row, column); false when there is none (the last editable
    // cell of the last row).
    bool NextEnterCell(int row, int column, int* nextRow, int* nextColumn) const;
    // What Enter does in the current cell.
    void EnterPressed();

    // The background of a cell: white where it can be edited, else alternating by row.
    QColor CellColor(int row, int column) const;

signals:
    void PastLastCell(QObject* sender);

protected:
    void keyPressEvent(QKeyEvent* event) override;
    void currentChanged(const QModelIndex& current, const QModelIndex& previous) override;
    void mousePressEvent(QMouseEvent* event) override;

private:
    int anchorRow_ = -1;
};
