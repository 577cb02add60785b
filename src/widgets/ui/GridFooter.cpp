/*
 * Paints a footer row under a header view: a top rule, a divider at the right of each shown column
 * and, right-aligned in the cell, the text the source gives for that column. Cell positions are
 * read from the header on each paint rather than stored. The footer therefore only needs a repaint
 * when the header's layout or the horizontal scroll changes, which the constructor wires up.
 */
#include "widgets/ui/GridFooter.h"

#include <QAbstractScrollArea>
#include <QHeaderView>
#include <QPainter>
#include <QScrollBar>

TGridFooter::TGridFooter(QHeaderView* header, QAbstractScrollArea* view)
    : QWidget(view), header_(header) {
    setAutoFillBackground(true);
    setBackgroundRole(QPalette::Base);
    // The cells are painted at the title row's places, which move without the footer being
    // told otherwise.
    auto repaint = [this] { update(); };
    connect(view->horizontalScrollBar(), &QScrollBar::valueChanged, this, repaint);
    connect(header, &QHeaderView::sectionResized, this, repaint);
    connect(header, &QHeaderView::sectionMoved, this, repaint);
    connect(header, &QHeaderView::sectionCountChanged, this, repaint);
    connect(header, &QHeaderView::geometriesChanged, this, repaint);
}

QRect TGridFooter::CellRect(int logical) const {
    if (logical < 0 || logical >= header_->count() || header_->isSectionHidden(logical))
        return QRect();
    // The title row and the footer share the view's left edge.
    const int left = header_->sectionViewportPosition(logical) + header_->x() - x();
    // The top starts at 1 so the cell stays below the rule painted on row 0.
    return QRect(left, 1, header_->sectionSize(logical), height() - 1);
}

void TGridFooter::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    painter.setPen(palette().color(QPalette::Mid));
    painter.drawLine(0, 0, width(), 0);
    for (int logical = 0; logical < header_->count(); ++logical) {
        const QRect cell = CellRect(logical);
        // Hidden columns and cells scrolled wholly outside the footer's width are skipped.
        if (cell.isEmpty() || cell.right() < 0 || cell.left() > width())
            continue;
        painter.setPen(palette().color(QPalette::Midlight));
        painter.drawLine(cell.topRight(), cell.bottomRight());
        // Without a text source only the dividers are drawn.
        const QString text = text_ ? text_(logical) : QString();
        if (text.isEmpty())
            continue;
        painter.setPen(palette().color(QPalette::Text));
        painter.drawText(cell.adjusted(2, 0, -3, 0), Qt::AlignRight | Qt::AlignVCenter, text);
    }
}
