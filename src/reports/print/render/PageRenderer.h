#pragma once

#include <QColor>
#include <QFont>
#include <QFontMetricsF>
#include <QHash>
#include <QImage>
#include <QList>
#include <QPen>
#include <QRawFont>
#include <QString>
#include <memory>
#include <vector>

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
    // What an object draws with, made once per object and device: a long list draws the same
    // objects thousands of times.
    struct TStyle {
        QFont Font;
        std::unique_ptr<QFontMetricsF> Metrics;
        QColor Color;
        QColor Fill;
        QPen FramePen;
        QPen LinePen;
        // The font at the device's size, and each character met so far as its glyph and
        // advance: one-line texts are drawn as glyph runs, without a text layout each.
        QRawFont Raw;
        QHash<char16_t, QPair<quint32, qreal>> Glyphs;
        QImage Image;    // pictures
        int Batch = -1;  // the glyph batch its one-line texts join (batches_)
    };
    // The glyphs of the one-line texts of a page in one font and colour, drawn as one glyph
    // run: a printer or PDF takes one text command for them instead of one for each cell.
    struct TGlyphBatch {
        QRawFont Raw;
        QColor Color;
        QList<quint32> Glyphs;
        QList<QPointF> Positions;
    };
    // Draws the batched glyphs; before anything that may cover texts drawn earlier.
    void FlushGlyphs(QPainter& p);
    TStyle& StyleOf(int band, int object, const TPrintObject& o, const QPaintDevice* device);
    void PaintObject(QPainter& p, const TPrintObject& o, const QRectF& r, TPrintContext* c,
                     TStyle& style, int band, int object);
    void PaintText(QPainter& p, const TPrintObject& o, TStyle& style, const QRectF& r,
                   const QString& text);
    void PaintBarcode(QPainter& p, const TPrintObject& o, TStyle& style, const QRectF& r,
                      const QString& data);
    // The glyphs of a one-line text and its width; false when the font lacks a character (the
    // text is then drawn through a text layout, which finds another font for it).
    static bool Glyphs(TStyle& style, const QString& text, QList<quint32>* glyphs,
                       QList<QPointF>* positions, qreal* width);

    const TPrintLayout& layout_;
    double mm_ = 1;  // device pixels per millimetre while painting
    const QPaintDevice* device_ = nullptr;
    std::vector<std::vector<std::unique_ptr<TStyle>>> styles_;
    std::vector<TGlyphBatch> batches_;
};
