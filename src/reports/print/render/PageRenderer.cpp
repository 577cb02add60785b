#include "reports/print/render/PageRenderer.h"

#include <QColor>
#include <QFontDatabase>
#include <QFontMetricsF>
#include <QPaintDevice>
#include <QPainter>
#include <QPen>

#include "reports/print/render/Barcode.h"

namespace {

QColor ColorOf(const QString& text, const QColor& fallback) {
    const QColor c = QColor::fromString(text);
    return c.isValid() ? c : fallback;
}

}  // namespace

TPageRenderer::TPageRenderer(const TPrintLayout& layout) : layout_(layout) {}

QString TPageRenderer::DefaultFamily() {
    static const QString family = [] {
        const QString wqy = QStringLiteral("WenQuanYi Micro Hei");
        return QFontDatabase::families().contains(wqy) ? wqy : QString();
    }();
    return family;
}

const QFont& TPageRenderer::FontOf(const TPrintObject& o) {
    const QString key = QStringLiteral("%1|%2|%3%4%5")
                            .arg(o.Font.Family)
                            .arg(o.Font.PointSize)
                            .arg(int(o.Font.Bold))
                            .arg(int(o.Font.Italic))
                            .arg(int(o.Font.Underline));
    auto it = fonts_.find(key);
    if (it == fonts_.end()) {
        QFont f(o.Font.Family.isEmpty() ? DefaultFamily() : o.Font.Family);
        f.setPointSizeF(o.Font.PointSize > 0 ? o.Font.PointSize : 9);
        f.setBold(o.Font.Bold);
        f.setItalic(o.Font.Italic);
        f.setUnderline(o.Font.Underline);
        it = fonts_.insert(key, f);
    }
    return *it;
}

const QImage& TPageRenderer::ImageOf(int band, int object, const QByteArray& bytes) {
    const qint64 key = (qint64(band) << 32) | quint32(object);
    auto it = images_.find(key);
    if (it == images_.end())
        it = images_.insert(key, QImage::fromData(bytes));
    return *it;
}

void TPageRenderer::Paint(QPainter& p, int page) {
    const QPaintDevice* device = p.device();
    mm_ = device->logicalDpiX() / 25.4;
    const TLaidPage& laid = layout_.Page(page);
    const auto& bands = layout_.Template().Bands;
    const double left = layout_.Template().Page.LeftMargin;
    const double width = layout_.Template().Page.PrintableWidth();
    for (const TPlacedBand& placed : laid.Bands) {
        const TPrintBand& band = bands[size_t(placed.Band)];
        if (band.Objects.empty())
            continue;
        std::unique_ptr<TPrintContext> context;
        for (size_t i = 0; i < band.Objects.size(); ++i) {
            const TPrintObject& o = band.Objects[i];
            const QRectF r((left + o.Rect.x()) * mm_, (placed.Y + o.Rect.y()) * mm_,
                           qMin(o.Rect.width(), width - o.Rect.x()) * mm_, o.Rect.height() * mm_);
            if ((o.Kind == TObjectKind::Text || o.Kind == TObjectKind::Barcode) && !context)
                context = layout_.Context(page, placed);
            PaintObject(p, o, r, context.get(), placed.Band, int(i));
        }
    }
}

void TPageRenderer::PaintObject(QPainter& p, const TPrintObject& o, const QRectF& r,
                                TPrintContext* c, int band, int object) {
    const QColor color = ColorOf(o.Color, Qt::black);
    if (!o.Fill.isEmpty() && o.Kind != TObjectKind::Line)
        p.fillRect(r, ColorOf(o.Fill, Qt::white));
    switch (o.Kind) {
        case TObjectKind::Line:
            p.setPen(QPen(color, qMax(o.LineWidth * mm_, 1.0), Qt::SolidLine, Qt::FlatCap));
            p.drawLine(r.topLeft(), r.bottomRight());
            return;
        case TObjectKind::Picture: {
            const QImage& image = ImageOf(band, object, o.Image);
            if (image.isNull())
                return;
            QRectF target = r;
            if (o.KeepAspect) {
                const QSizeF s = QSizeF(image.size()).scaled(r.size(), Qt::KeepAspectRatio);
                target = QRectF(r.x() + (r.width() - s.width()) / 2,
                                r.y() + (r.height() - s.height()) / 2, s.width(), s.height());
            }
            p.drawImage(target, image);
            break;
        }
        case TObjectKind::Text:
            PaintText(p, o, r, layout_.Text(band, object).Print(*c));
            break;
        case TObjectKind::Barcode:
            PaintBarcode(p, o, r, layout_.Text(band, object).Print(*c));
            break;
        case TObjectKind::Rect:
            break;
    }
    if (o.Frame != FrameNone) {
        p.setPen(QPen(color, qMax(o.LineWidth * mm_, 1.0), Qt::SolidLine, Qt::SquareCap));
        if (o.Frame == FrameAll) {
            p.setBrush(Qt::NoBrush);
            p.drawRect(r);
        } else {
            if (o.Frame & FrameLeft)
                p.drawLine(r.topLeft(), r.bottomLeft());
            if (o.Frame & FrameTop)
                p.drawLine(r.topLeft(), r.topRight());
            if (o.Frame & FrameRight)
                p.drawLine(r.topRight(), r.bottomRight());
            if (o.Frame & FrameBottom)
                p.drawLine(r.bottomLeft(), r.bottomRight());
        }
    }
}

void TPageRenderer::PaintText(QPainter& p, const TPrintObject& o, const QRectF& r,
                              const QString& text) {
    if (text.isEmpty() || r.width() <= 0)
        return;
    const QFont& font = FontOf(o);
    p.setFont(font);
    p.setPen(ColorOf(o.Color, Qt::black));
    const double pad = 0.6 * mm_;
    const QRectF inner = r.adjusted(pad, 0, -pad, 0);
    const bool lines = o.WordWrap || text.contains(QLatin1Char('\n'));
    if (lines) {
        int flags = o.WordWrap ? Qt::TextWordWrap : 0;
        flags |= o.HAlign == THAlign::Left    ? Qt::AlignLeft
                 : o.HAlign == THAlign::Right ? Qt::AlignRight
                                              : Qt::AlignHCenter;
        flags |= o.VAlign == TVAlign::Top      ? Qt::AlignTop
                 : o.VAlign == TVAlign::Bottom ? Qt::AlignBottom
                                               : Qt::AlignVCenter;
        p.save();
        p.setClipRect(r);
        p.drawText(inner, flags, text);
        p.restore();
        return;
    }
    // One line: placed from the font's metrics, which is much cheaper than a text layout
    // for the thousands of cells of a long list.
    const QFontMetricsF fm(font, p.device());
    const double w = fm.horizontalAdvance(text);
    double x = inner.left();
    if (o.HAlign == THAlign::Right)
        x = inner.right() - w;
    else if (o.HAlign == THAlign::Center)
        x = inner.left() + (inner.width() - w) / 2;
    double y = inner.top() + (inner.height() - fm.height()) / 2 + fm.ascent();
    if (o.VAlign == TVAlign::Top)
        y = inner.top() + fm.ascent();
    else if (o.VAlign == TVAlign::Bottom)
        y = inner.bottom() - fm.descent();
    if (w > inner.width()) {
        x = inner.left();  // a text too long for its cell starts at its left edge, clipped
        p.save();
        p.setClipRect(r);
        p.drawText(QPointF(x, y), text);
        p.restore();
    } else {
        p.drawText(QPointF(x, y), text);
    }
}

void TPageRenderer::PaintBarcode(QPainter& p, const TPrintObject& o, const QRectF& r,
                                 const QString& data) {
    QString error;
    const TBarcodeShape shape = EncodeBarcode(o.Barcode, data, o.ShowText, &error);
    if (!error.isEmpty()) {
        TPrintObject t = o;
        t.WordWrap = true;
        t.Font.PointSize = qMin(o.Font.PointSize, 7.0);
        PaintText(p, t, r, error);
        return;
    }
    if (shape.Width <= 0 || shape.Height <= 0)
        return;
    // The text line under a linear symbol, in the object's font; the bars fill the rest.
    QRectF bars = r;
    if (!shape.Text.isEmpty()) {
        const QFontMetricsF fm(FontOf(o), p.device());
        bars.setBottom(r.bottom() - qMin(fm.height(), r.height() / 2));
        p.setFont(FontOf(o));
        p.setPen(ColorOf(o.Color, Qt::black));
        p.drawText(QRectF(r.left(), bars.bottom(), r.width(), r.bottom() - bars.bottom()),
                   Qt::AlignHCenter | Qt::AlignVCenter, shape.Text);
    }
    // Scale the symbol into the rectangle, keeping square modules for 2D symbols.
    double sx = bars.width() / shape.Width, sy = bars.height() / shape.Height;
    if (shape.TwoDimensional)
        sx = sy = qMin(sx, sy);
    const QPointF origin(bars.x() + (bars.width() - shape.Width * sx) / 2,
                         bars.y() + (bars.height() - shape.Height * sy) / 2);
    p.setPen(Qt::NoPen);
    p.setBrush(ColorOf(o.Color, Qt::black));
    for (const QRectF& bar : shape.Bars)
        p.drawRect(QRectF(origin.x() + bar.x() * sx, origin.y() + bar.y() * sy, bar.width() * sx,
                          bar.height() * sy));
    p.setBrush(Qt::NoBrush);
}

QImage TPageRenderer::PageImage(int page, double dpi) {
    const TPrintPage& paper = layout_.Template().Page;
    QImage image(qMax(1, qRound(paper.Width / 25.4 * dpi)),
                 qMax(1, qRound(paper.Height / 25.4 * dpi)), QImage::Format_RGB32);
    image.setDotsPerMeterX(qRound(dpi / 0.0254));
    image.setDotsPerMeterY(qRound(dpi / 0.0254));
    image.fill(Qt::white);
    QPainter painter(&image);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setRenderHint(QPainter::TextAntialiasing);
    Paint(painter, page);
    return image;
}
