/*
 * Shows items as icons on a white list in free-moving icon mode, laid out top to bottom in 96 by
 * 80 grid cells and wrapped into columns. A delegate sizes every item to its cell less the
 * spacing. Drags are accepted only from this view itself. Icon positions can be read and set by
 * row, and the scroll ranges follow the icons' actual extent rather than the grid layout.
 */
#include "shell/ui/DesktopView.h"

#include <QDragEnterEvent>
#include <QDragMoveEvent>
#include <QScrollBar>
#include <QStyledItemDelegate>
#include <algorithm>

namespace {

// Gives every icon the same box: a grid cell less the spacing around it.
class TDesktopItemDelegate : public QStyledItemDelegate {
public:
    explicit TDesktopItemDelegate(TDesktopView* view) : QStyledItemDelegate(view), view_(view) {}
    // With the 96 by 80 grid and spacing 8, every item is 88 by 72.
    QSize sizeHint(const QStyleOptionViewItem&, const QModelIndex&) const override {
        return view_->gridSize() - QSize(view_->spacing(), view_->spacing());
    }

private:
    TDesktopView* view_;
};

}  // namespace

TDesktopView::TDesktopView(QWidget* parent) : QListWidget(parent) {
    setItemDelegate(new TDesktopItemDelegate(this));
    setViewMode(QListView::IconMode);
    setMovement(QListView::Free);
    setFlow(QListView::TopToBottom);
    setWrapping(true);
    setResizeMode(QListView::Fixed);  // keep the icons where they were put
    setIconSize(QSize(48, 48));
    setGridSize(QSize(96, 80));
    setSpacing(8);
    setSelectionMode(QAbstractItemView::ExtendedSelection);
    setEditTriggers(QAbstractItemView::NoEditTriggers);
    setWordWrap(true);
    QPalette white = palette();
    white.setColor(QPalette::Base, Qt::white);
    setPalette(white);
}

QPoint TDesktopView::IconPosition(int row) const {
    return rectForIndex(model()->index(row, 0)).topLeft();
}

void TDesktopView::SetIconPosition(int row, const QPoint& pos) {
    setPositionForIndex(pos, model()->index(row, 0));
}

int TDesktopView::GridRows() const {
    // Before the window is shown its working height stands in for the final one.
    const int height = isVisible() ? viewport()->height() : 560;
    return std::max(1, (height - 2 * spacing()) / gridSize().height());
}

QList<int> TDesktopView::SelectedRows() const {
    QList<int> rows;
    for (int row = 0; row < count(); ++row) {
        if (item(row)->isSelected())
            rows.append(row);
    }
    return rows;
}

void TDesktopView::dragEnterEvent(QDragEnterEvent* event) {
    if (event->source() != this) {  // only our own icons are dropped here
        event->ignore();
        return;
    }
    QListWidget::dragEnterEvent(event);
}

void TDesktopView::dragMoveEvent(QDragMoveEvent* event) {
    if (event->source() != this) {
        event->ignore();
        return;
    }
    QListWidget::dragMoveEvent(event);
}

// Free movement can put icons anywhere, so the scroll ranges come from the union of all icon
// rectangles plus one spacing. E.g. icons ending near x 900 in an 800-wide viewport scroll by
// about 108; an empty view gives ranges of 0.
void TDesktopView::updateGeometries() {
    QListWidget::updateGeometries();
    QRect used;
    for (int row = 0; row < count(); ++row)
        used |= rectForIndex(model()->index(row, 0));
    const QSize margin(spacing(), spacing());
    horizontalScrollBar()->setRange(
        0, std::max(0, used.right() + margin.width() - viewport()->width()));
    verticalScrollBar()->setRange(
        0, std::max(0, used.bottom() + margin.height() - viewport()->height()));
}
