/*
 * Turns barcode data into a shape that does not depend on resolution, using the zint library, and
 * paints that shape. EncodeBarcode encodes once and keeps only the foreground rectangles, in
 * zint's own units, plus the text to print below them. PaintBarcodeShape scales those units into
 * any target rectangle, keeps the modules square for two-dimensional codes and centres the result.
 * A failure leaves an empty shape, which the painter skips, and puts the reason in *error.
 */
#include "reports/print/render/Barcode.h"

#include <zint.h>

#include <QPainter>

#include <memory>

TBarcodeShape EncodeBarcode(TBarcodeType type, const QString& data, bool showText, QString* error) {
    TBarcodeShape shape;
    // Empty data gives an empty shape without touching *error.
    if (data.isEmpty())
        return shape;
    // Because the unique_ptr holds ZBarcode_Delete, the symbol is freed on every return path.
    std::unique_ptr<zint_symbol, void (*)(zint_symbol*)> symbol(ZBarcode_Create(), ZBarcode_Delete);
    if (!symbol) {
        *error = QStringLiteral("条码: 内存不足");
        return shape;
    }
    switch (type) {
        case TBarcodeType::Code128:
            symbol->symbology = BARCODE_CODE128;
            break;
        case TBarcodeType::QrCode:
            symbol->symbology = BARCODE_QRCODE;
            break;
        case TBarcodeType::Ean13:
            symbol->symbology = BARCODE_EANX;
            break;
        case TBarcodeType::Code39:
            symbol->symbology = BARCODE_CODE39;
            break;
    }
    shape.TwoDimensional = type == TBarcodeType::QrCode;
    // UNICODE_MODE means the input is UTF-8, which matches the toUtf8 conversion below.
    symbol->input_mode = UNICODE_MODE;
    symbol->show_hrt = 0;  // the renderer prints the text in the object's font
    const QByteArray utf8 = data.toUtf8();
    // The last argument is the rotation angle in degrees, here none.
    const int rc = ZBarcode_Encode_and_Buffer_Vector(
        symbol.get(), reinterpret_cast<const unsigned char*>(utf8.constData()), int(utf8.size()),
        0);
    // Return codes below ZINT_ERROR are warnings and still give a shape.
    if (rc >= ZINT_ERROR || !symbol->vector) {
        *error = QStringLiteral("条码错误: %1").arg(QString::fromUtf8(symbol->errtxt));
        return shape;
    }
    const zint_vector* v = symbol->vector;
    shape.Width = v->width;
    shape.Height = v->height;
    for (const zint_vector_rect* r = v->rectangles; r; r = r->next)
        if (r->colour <= 0 || r->colour == 7)  // foreground or black
            shape.Bars.append(QRectF(r->x, r->y, r->width, r->height));
    // QR codes never get a text line.
    if (showText && !shape.TwoDimensional)
        shape.Text = data;
    return shape;
}

void PaintBarcodeShape(QPainter& p, const TBarcodeShape& shape, const QRectF& r, double textHeight,
                       const QColor& color) {
    if (shape.Width <= 0 || shape.Height <= 0)
        return;
    QRectF bars = r;
    if (!shape.Text.isEmpty()) {
        // The text line at the bottom, a little apart from the bars.
        const double line = qMin(textHeight, r.height() / 2);
        bars.setBottom(r.bottom() - line * 1.25);
        p.setPen(color);
        p.drawText(QRectF(r.left(), r.bottom() - line, r.width(), line),
                   Qt::AlignHCenter | Qt::AlignVCenter, shape.Text);
    }
    double sx = bars.width() / shape.Width, sy = bars.height() / shape.Height;
    // Two-dimensional codes use the smaller scale to keep square modules; linear codes stretch in
    // each direction separately.
    if (shape.TwoDimensional)
        sx = sy = qMin(sx, sy);
    // The unused space is split evenly on both sides to centre the symbol.
    const QPointF origin(bars.x() + (bars.width() - shape.Width * sx) / 2,
                         bars.y() + (bars.height() - shape.Height * sy) / 2);
    p.setPen(Qt::NoPen);
    p.setBrush(color);
    for (const QRectF& bar : shape.Bars)
        p.drawRect(QRectF(origin.x() + bar.x() * sx, origin.y() + bar.y() * sy, bar.width() * sx,
                          bar.height() * sy));
    p.setBrush(Qt::NoBrush);
}

QString SampleBarcodeData(TBarcodeType type, const QString& text) {
    // Only text with a field expression, marked by '[', gets sample data, and only for EAN-13 and
    // Code 39, which accept a restricted set of characters; Code 128 and QR encode the expression
    // text itself.
    if (!text.contains(QLatin1Char('[')))
        return text;  // plain data prints as it stands
    switch (type) {
        case TBarcodeType::Ean13:
            return QStringLiteral("690123456789");
        case TBarcodeType::Code39:
            return QStringLiteral("LUMORA-0001");
        case TBarcodeType::Code128:
        case TBarcodeType::QrCode:
            break;
    }
    return text;
}
