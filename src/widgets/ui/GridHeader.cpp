/*
 * Draws a horizontal header whose captions may carry a group before a '|' bar. When any caption
 * has one, the header is twice the single height. Each grouped section then draws its group in the
 * top half, spanning its shown neighbours of the same group, and its own title in the bottom half.
 * Captions are read from the model's horizontal header data and markers from a caller-supplied
 * source on every paint, so nothing is cached between paints.
 */
#include "widgets/ui/GridHeader.h"

#include <QPainter>
#include <QPolygon>

TGridHeader::TGridHeader(QWidget* parent) : QHeaderView(Qt::Horizontal, parent) {
    setSectionsClickable(true);
    setHighlightSections(false);
    setDefaultAlignment(Qt::AlignCenter);
    // Resizing or moving a section changes where group cells span, so the whole viewport is
    // repainted, not only the changed section.
    connect(this, &QHeaderView::sectionResized, this, [this] { viewport()->update(); });
    connect(this, &QHeaderView::sectionMoved, this, [this] { viewport()->update(); });
}

void TGridHeader::SetSingleHeight(int height) {
    singleHeight_ = height;
    // updateGeometry makes the layout ask sizeHint again for the new height.
    updateGeometry();
}

void TGridHeader::SplitCaption(const QString& caption, QString* group, QString* title) {
    // Only the first bar splits: "A|B|C" gives group A and title "B|C".
    const qsizetype bar = caption.indexOf(QLatin1Char('|'));
    if (bar < 0) {
        group->clear();
        *title = caption;
    } else {
        *group = caption.left(bar);
        *title = caption.mid(bar + 1);
    }
}

QString TGridHeader::CaptionOf(int logical) const {
    return model() ? model()->headerData(logical, Qt::Horizontal).toString() : QString();
}

QString TGridHeader::GroupOf(int logical) const {
    QString group, title;
    SplitCaption(CaptionOf(logical), &group, &title);
    return group;
}

// Every caption is scanned, hidden columns included, so hiding or showing a column does not change
// the header's height.
bool TGridHeader::TwoLevels() const {
    for (int i = 0; i < count(); ++i)
        if (CaptionOf(i).contains(QLatin1Char('|')))
            return true;
    return false;
}

QSize TGridHeader::sizeHint() const {
    QSize size = QHeaderView::sizeHint();
    // A single row is at least the font height plus 6. For example, singleHeight_ 20 and a
    // 15-pixel font give 21, or 42 with two levels.
    const int single = qMax(singleHeight_, fontMetrics().height() + 6);
    size.setHeight(TwoLevels() ? 2 * single : single);
    return size;
}

void TGridHeader::DrawCell(QPainter* painter, const QRect& rect, const QString& text) const {
    painter->fillRect(rect, palette().button());
    painter->setPen(palette().color(QPalette::Mid));
    painter->drawLine(rect.topRight(), rect.bottomRight());
    painter->drawLine(rect.bottomLeft(), rect.bottomRight());
    painter->setPen(palette().color(QPalette::ButtonText));
    painter->drawText(rect.adjusted(2, 0, -2, 0), Qt::AlignCenter | Qt::TextSingleLine,
                      fontMetrics().elidedText(text, Qt::ElideRight, rect.width() - 4));
}

void TGridHeader::paintSection(QPainter* painter, const QRect& rect, int logical) const {
    if (!rect.isValid())
        return;
    painter->save();
    QString group, title;
    SplitCaption(CaptionOf(logical), &group, &title);
    QRect titleRect = rect;
    // A section without a group in a two-level header draws its title over the full height.
    if (TwoLevels() && !group.isEmpty()) {
        // The group's cell spans the shown neighbours of the same group.
        const int visual = visualIndex(logical);
        int first = visual, last = visual;
        auto sameGroup = [&](int v) {
            const int l = this->logicalIndex(v);
            return l >= 0 && !isSectionHidden(l) && GroupOf(l) == group;
        };
        auto shownNeighbour = [&](int v, int step) {
            for (v += step; v >= 0 && v < count(); v += step)
                if (!isSectionHidden(this->logicalIndex(v)))
                    return v;
            return -1;
        };
        for (int v = shownNeighbour(first, -1); v >= 0 && sameGroup(v); v = shownNeighbour(v, -1))
            first = v;
        for (int v = shownNeighbour(last, 1); v >= 0 && sameGroup(v); v = shownNeighbour(v, 1))
            last = v;
        // Every section of a span draws the same group cell across the whole span, clipped to its
        // own rect, so the pieces join into one cell.
        const int left = sectionViewportPosition(this->logicalIndex(first));
        const int right = sectionViewportPosition(this->logicalIndex(last)) +
                          sectionSize(this->logicalIndex(last));
        // The group takes the top half, rounded down, and the title the rest.
        const int half = rect.height() / 2;
        painter->setClipRect(rect);
        DrawCell(painter, QRect(left, rect.top(), right - left, half), group);
        titleRect.setTop(rect.top() + half);
    }
    DrawCell(painter, titleRect, title);

    // With no marker source, or a Direction of 0, no triangle is drawn.
    const Marker marker = markers_ ? markers_(logical) : Marker();
    if (marker.Direction != 0) {
        painter->setRenderHint(QPainter::Antialiasing);
        // The triangle is centred 8 pixels left of the title cell's right edge and vertically in
        // the title part only.
        const int cx = titleRect.right() - 8;
        const int cy = titleRect.center().y();
        QPolygon triangle;
        if (marker.Direction == 1)
            triangle << QPoint(cx - 4, cy + 2) << QPoint(cx + 4, cy + 2) << QPoint(cx, cy - 3);
        else
            triangle << QPoint(cx - 4, cy - 2) << QPoint(cx + 4, cy - 2) << QPoint(cx, cy + 3);
        painter->setBrush(palette().color(QPalette::Dark));
        painter->setPen(Qt::NoPen);
        painter->drawPolygon(triangle);
        // The sort place is drawn just left of the triangle, in a 14-pixel box ending 6 pixels
        // before its centre.
        if (marker.Order > 0) {
            QFont small = font();
            // The number uses three quarters of the header's point size.
            small.setPointSizeF(small.pointSizeF() * 0.75);
            painter->setFont(small);
            painter->setPen(palette().color(QPalette::ButtonText));
            painter->drawText(QRect(cx - 20, titleRect.top(), 14, titleRect.height()),
                              Qt::AlignRight | Qt::AlignVCenter, QString::number(marker.Order));
        }
    }
    // Restoring undoes the clip, font, brush, pen and render hint before the next section is
    // painted.
    painter->restore();
}
