#pragma once

#include "shell/ui/ADlgFrm.h"
#include "widgets/ui/GridDialogs.h"

class QTreeWidget;

// "列选择": the grid's columns in column order, a "√" beside each shown one. A click (or
// Space) on a row toggles its mark; the rows keep their order.
class TxVisibleFrm : public TADlgFrm {
    Q_OBJECT
public:
    explicit TxVisibleFrm(QWidget* parent = nullptr);

    void SetItems(const RColItems& items);
    // The items as given, each Visible as marked now (row i is item i).
    RColItems Items() const;
    void Toggle(int row);

    QTreeWidget* sgCols1;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    RColItems items_;
};
