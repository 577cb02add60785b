#pragma once

#include <QRect>
#include <QWidget>
#include <functional>

class QAbstractScrollArea;
class QHeaderView;

// The grid's footer row: below each column whose footer is on, its text, aligned with the
// column as the title row places it. It follows the title row: a horizontal scroll of the
// view, a column resized, moved, hidden or shown paints it again.
class TGridFooter : public QWidget {
    Q_OBJECT
public:
    // view: the grid whose title row is header; the footer is its child.
    TGridFooter(QHeaderView* header, QAbstractScrollArea* view);
    // The text under a column (logical index); empty for none.
    void SetTextSource(std::function<QString(int logical)> source) { text_ = source; }
    // Where the footer cell of a column (logical index) is, in the footer's coordinates: under
    // the column as the view shows it now. Empty for a hidden column.
    QRect CellRect(int logical) const;

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    QHeaderView* header_;
    std::function<QString(int)> text_;
};
