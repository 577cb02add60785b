#pragma once

#include <QFont>
#include <QHash>
#include <QImage>
#include <QString>

#include "reports/print/PrintLayout.h"

class QPainter;

// Draws the pages of a laid-out print job with QPainter: the one drawing code of the preview,
// the printer, PDF and image files. Lengths of the template are millimetres; the painter's
// device says how many pixels a millimetre is, so fonts keep their point size on every device.
class TPageRenderer {
public:
    explicit TPageRenderer(const TPrintLayout& layout);

    // Paints page `page` with its top left paper corner at the painter's origin.
    void Paint(QPainter& painter, int page);
    // A page as an image at `dpi` dots per inch, white paper.
    QImage PageImage(int page, double dpi);
    // The font family of texts that name none: the CJK font the program ships with.
    static QString DefaultFamily();

private:
    void PaintObject(QPainter& p, const TPrintObject& o, const QRectF& r, TPrintContext* c,
                     int band, int object);
    void PaintText(QPainter& p, const TPrintObject& o, const QRectF& r, const QString& text);
    void PaintBarcode(QPainter& p, const TPrintObject& o, const QRectF& r, const QString& data);
    const QFont& FontOf(const TPrintObject& o);
    const QImage& ImageOf(int band, int object, const QByteArray& bytes);

    const TPrintLayout& layout_;
    double mm_ = 1;  // device pixels per millimetre while painting
    QHash<QString, QFont> fonts_;
    QHash<qint64, QImage> images_;
};
