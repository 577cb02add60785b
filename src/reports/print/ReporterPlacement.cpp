/*
 * Computes a dialog's top-left point near the cursor, falls back to the screen centre, and then
 * keeps the dialog inside the screen's right and bottom edges.
 */
#include "reports/print/ReporterPlacement.h"

QPoint ReporterDialogPos(const QPoint& cursor, const QSize& size, const QRect& screen) {
    QPoint p(cursor.x() - size.width() / 2, cursor.y() - size.height() / 4);
    if (!screen.contains(QRect(p, size)))
        p = QPoint(screen.x() + (screen.width() - size.width()) / 2,
                   screen.y() + (screen.height() - size.height()) / 2);
    if (p.x() < 0)
        p.setX(10);
    if (p.y() < 0)
        p.setY(10);
    if (p.x() + size.width() > screen.right() + 1)
        p.setX(screen.right() + 1 - size.width());
    if (p.y() + size.height() > screen.bottom() + 1)
        p.setY(screen.bottom() + 1 - size.height());
    return p;
}
