#include "widgets/ui/GridFooter.h"

#include <QHeaderView>
#include <QPainter>

TGridFooter::TGridFooter(QHeaderView* header, QWidget* parent) : QWidget(parent), header_(header) {
    setAutoFillBackground(true);
    setBackgroundRole(QPalette::Base);
}

void TGridFooter::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    painter.setPen(palette().color(QPalette::Mid));
    painter.drawLine(0, 0, width(), 0);
    for (int logical = 0; logical < header_->count(); ++logical) {
        if (header_->isSectionHidden(logical))
            continue;
        const int x = header_->sectionViewportPosition(logical);
        const int w = header_->sectionSize(logical);
        if (x + w < 0 || x > width())
            continue;
        const QRect cell(x, 1, w, height() - 1);
        painter.setPen(palette().color(QPalette::Midlight));
        painter.drawLine(cell.topRight(), cell.bottomRight());
        const QString text = text_ ? text_(logical) : QString();
        if (text.isEmpty())
            continue;
        painter.setPen(palette().color(QPalette::Text));
        painter.drawText(cell.adjusted(2, 0, -3, 0), Qt::AlignRight | Qt::AlignVCenter, text);
    }
}
