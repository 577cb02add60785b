#pragma once

#include <QList>
#include <QRectF>
#include <QString>

#include "reports/print/PrintTemplate.h"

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
