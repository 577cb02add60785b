#pragma once

#include <QColor>
#include <QFont>
#include <QList>
#include <QRectF>
#include <QString>

#include "reports/print/PrintTemplate.h"

class QPainter;

// A barcode symbol as filled rectangles in the symbol's own units, made by the Zint library,
// and the text to print under it (empty when hidden and for 2D symbols).
struct TBarcodeShape {
    QList<QRectF> Bars;
    double Width = 0;
    double Height = 0;
    bool TwoDimensional = false;
    QString Text;
};

// Encodes the data; on failure an empty shape and Zint's reason in *error.
TBarcodeShape EncodeBarcode(TBarcodeType type, const QString& data, bool showText, QString* error);

// Draws the symbol into r: the bars scaled to fill it (square modules for 2D symbols) and the
// text line, textHeight high, under a linear symbol in the painter's font.
void PaintBarcodeShape(QPainter& p, const TBarcodeShape& shape, const QRectF& r, double textHeight,
                       const QColor& color);

// What the designer encodes for an object whose data comes from an expression: a value of the
// right form for the symbol, so the design shows the bars the printed code will have.
QString SampleBarcodeData(TBarcodeType type, const QString& text);
