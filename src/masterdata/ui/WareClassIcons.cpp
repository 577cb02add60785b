/*
 * Draws the 16×16 pictures of the class tree. Image 5 is three stacked boxes, 23 is a folder in
 * one colour, and every other number is a folder in another colour. Each number is painted once
 * and served from a cache afterwards.
 */
#include "masterdata/ui/WareClassIcons.h"

#include <QColor>
#include <QHash>
#include <QIcon>
#include <QPainter>
#include <QPixmap>

namespace {

// A folder: a tab on top of a body, drawn in the colour given.
void DrawFolder(QPainter& p, const QColor& body) {
    // The outline is a darker shade of the body colour. The tab is drawn first and is darker
    // still, so the body overlaps its lower edge.
    p.setPen(body.darker(160));
    p.setBrush(body.darker(115));
    // Half-pixel coordinates put the one-pixel antialiased outlines on pixel centres, keeping them
    // sharp.
    p.drawRoundedRect(QRectF(1.5, 3.5, 6, 3), 1, 1);
    p.setBrush(body);
    p.drawRoundedRect(QRectF(1.5, 5.5, 13, 9), 1.5, 1.5);
}

// Three stacked boxes: the whole stock.
void DrawBoxes(QPainter& p) {
    // The two lower boxes sit side by side. The lighter box is drawn last, centred on top of them.
    const QColor box(0xd9, 0xa4, 0x5b);
    p.setPen(box.darker(170));
    p.setBrush(box);
    p.drawRect(QRectF(1.5, 8.5, 6, 6));
    p.drawRect(QRectF(8.5, 8.5, 6, 6));
    p.setBrush(box.lighter(115));
    p.drawRect(QRectF(5, 2.5, 6, 6));
}

}  // namespace

QIcon WareClassIcon(int image) {
    // Keyed by image number, so repeated calls return the same icon without repainting.
    static QHash<int, QIcon> cache;
    auto found = cache.constFind(image);
    if (found != cache.constEnd())
        return *found;
    QPixmap pixmap(16, 16);
    pixmap.fill(Qt::transparent);
    {
        QPainter p(&pixmap);
        p.setRenderHint(QPainter::Antialiasing);
        if (image == 5)
            DrawBoxes(p);
        else if (image == 23)
            DrawFolder(p, QColor(0xb8, 0xc4, 0xd6));
        else
            DrawFolder(p, QColor(0xf2, 0xc9, 0x4c));
    }
    QIcon icon(pixmap);
    cache.insert(image, icon);
    return icon;
}
