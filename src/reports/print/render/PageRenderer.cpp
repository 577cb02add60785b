/*
 * Turns laid-out pages into QPainter calls, caching per object a style (font, metrics, raw font,
 * pens, decoded picture, glyph cache) that stays valid only while the paint device and its
 * resolution stay the same. Paint walks the placed bands of a page, maps each object's millimetre
 * rectangle to device pixels and hands it to PaintObject, which dispatches by kind. One-line texts
 * whose characters all have glyphs in the raw font are not drawn at once: they are appended to a
 * glyph batch shared by every style with the same raw font and colour. FlushGlyphs draws those
 * batches before any fill, picture or barcode and at the end of the page, so later painting still
 * lands on top of earlier text. PageImage renders one page into a white image at a chosen
 * resolution.
 */
#include "reports/print/render/PageRenderer.h"

#include <QFontDatabase>
#include <QGlyphRun>
#include <QPaintDevice>
#include <QPainter>

#include "reports/print/render/Barcode.h"

namespace {

// Parses a colour name or hex text; an empty or unparseable string gives the fallback instead of
// an invalid colour.
QColor ColorOf(const QString& text, const QColor& fallback) {
    const QColor c = QColor::fromString(text);
    return c.isValid() ? c : fallback;
}

}  // namespace

TPageRenderer::TPageRenderer(const TPrintLayout& layout) : layout_(layout) {}

// The family is looked up once per process, on the first call, among the installed families; when
// it is not installed the result is empty and the choice is left to Qt's font matching.
QString TPageRenderer::DefaultFamily() {
    static const QString family = [] {
        const QString wqy = QStringLiteral("WenQuanYi Micro Hei");
        return QFontDatabase::families().contains(wqy) ? wqy : QString();
    }();
    return family;
}

// Returns the cached style of object `object` in band `band`, building it on first use for the
// current device. The band's list is sized to its object count on first access, so indices follow
// the template's object order; Paint must already have sized styles_ to the band count.
TPageRenderer::TStyle& TPageRenderer::StyleOf(int band, int object, const TPrintObject& o,
                                              const QPaintDevice* device) {
    auto& styles = styles_[size_t(band)];
    if (styles.empty())
        styles.resize(layout_.Template().Bands[size_t(band)].Objects.size());
    auto& style = styles[size_t(object)];
    if (!style) {
        style = std::make_unique<TStyle>();
        // A missing family falls back to DefaultFamily and a non-positive size to 9 points.
        QFont f(o.Font.Family.isEmpty() ? DefaultFamily() : o.Font.Family);
        f.setPointSizeF(o.Font.PointSize > 0 ? o.Font.PointSize : 9);
        f.setBold(o.Font.Bold);
        f.setItalic(o.Font.Italic);
        f.setUnderline(o.Font.Underline);
        style->Font = f;
        style->Metrics = std::make_unique<QFontMetricsF>(f, device);
        style->Raw = QRawFont::fromFont(f);
        // The raw font is sized in device pixels, not points: 9 pt on a 300 dpi device is 9 × 300
        // / 72 = 37.5 px.
        style->Raw.setPixelSize(f.pointSizeF() * device->logicalDpiY() / 72.0);
        style->Color = ColorOf(o.Color, Qt::black);
        // Fill stays an invalid colour when none is set, which PaintObject reads as no fill; a set
        // but unparseable fill becomes white.
        if (!o.Fill.isEmpty())
            style->Fill = ColorOf(o.Fill, Qt::white);
        // LineWidth is in millimetres; the pen is at least one device pixel wide, so a zero width
        // still draws a visible stroke.
        const double width = qMax(o.LineWidth * mm_, 1.0);
        // Square caps close the corners where frame sides meet; flat caps let a line end exactly
        // at its rectangle's corners.
        style->FramePen = QPen(style->Color, width, Qt::SolidLine, Qt::SquareCap);
        style->LinePen = QPen(style->Color, width, Qt::SolidLine, Qt::FlatCap);
        if (o.Kind == TObjectKind::Picture)
            style->Image = QImage::fromData(o.Image);
        // Only styles with a usable raw font join a batch. Underlined text stays out because a
        // batch's single glyph run has one underline setting for all its texts, so PaintText draws
        // those as separate runs.
        if (style->Raw.isValid() && !o.Font.Underline) {
            // Styles with equal raw font and colour share one batch, found by a linear search; a
            // new combination appends a batch.
            for (size_t b = 0; b < batches_.size() && style->Batch < 0; ++b)
                if (batches_[b].Raw == style->Raw && batches_[b].Color == style->Color)
                    style->Batch = int(b);
            if (style->Batch < 0) {
                style->Batch = int(batches_.size());
                batches_.push_back({style->Raw, style->Color, {}, {}});
            }
        }
    }
    return *style;
}

// Batch positions are already absolute page coordinates, so each run is drawn at the origin.
// Clearing only the lists keeps the batches, and the indices that styles hold, for the next page.
void TPageRenderer::FlushGlyphs(QPainter& p) {
    for (TGlyphBatch& batch : batches_) {
        if (batch.Glyphs.isEmpty())
            continue;
        QGlyphRun run;
        run.setRawFont(batch.Raw);
        run.setGlyphIndexes(batch.Glyphs);
        run.setPositions(batch.Positions);
        p.setPen(batch.Color);
        p.drawGlyphRun(QPointF(0, 0), run);
        batch.Glyphs.clear();
        batch.Positions.clear();
    }
}

// Another device, or the same device at another resolution, invalidates every cached style and
// batch, since fonts, pens and raw font sizes are in that device's pixels. mm_ becomes pixels per
// millimetre, e.g. 300 dpi gives 300 / 25.4 ≈ 11.81.
void TPageRenderer::Paint(QPainter& p, int page) {
    const QPaintDevice* device = p.device();
    if (device != device_ || mm_ != device->logicalDpiX() / 25.4) {
        device_ = device;
        mm_ = device->logicalDpiX() / 25.4;
        styles_.clear();
        batches_.clear();
    }
    // One entry per band; the inner lists are filled lazily by StyleOf.
    styles_.resize(layout_.Template().Bands.size());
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
            // Object coordinates are relative to the printable area's left edge and the band's
            // top. The width is cut at the right margin: an object 30 mm wide at x = 180 in a 190
            // mm printable width is drawn 10 mm wide.
            const QRectF r((left + o.Rect.x()) * mm_, (placed.Y + o.Rect.y()) * mm_,
                           qMin(o.Rect.width(), width - o.Rect.x()) * mm_, o.Rect.height() * mm_);
            // The evaluation context is made at most once per placed band, and only when a text or
            // barcode in it needs its values.
            if ((o.Kind == TObjectKind::Text || o.Kind == TObjectKind::Barcode) && !context)
                context = layout_.Context(page, placed);
            PaintObject(p, o, r, context.get(), StyleOf(placed.Band, int(i), o, device),
                        placed.Band, int(i));
        }
    }
    // Draws the texts still waiting in batches, so nothing of this page carries over to the next.
    FlushGlyphs(p);
}

void TPageRenderer::PaintObject(QPainter& p, const TPrintObject& o, const QRectF& r,
                                TPrintContext* c, TStyle& style, int band, int object) {
    // Batched text must reach the device before anything opaque covers its area, otherwise the
    // later flush would paint it over the fill, picture or barcode.
    if ((style.Fill.isValid() && o.Kind != TObjectKind::Line) || o.Kind == TObjectKind::Picture ||
        o.Kind == TObjectKind::Barcode)
        FlushGlyphs(p);
    if (style.Fill.isValid() && o.Kind != TObjectKind::Line)
        p.fillRect(r, style.Fill);
    switch (o.Kind) {
        // Lines run from the rectangle's top-left to its bottom-right corner and return before the
        // frame step, so a line never gets a frame.
        case TObjectKind::Line:
            p.setPen(style.LinePen);
            p.drawLine(r.topLeft(), r.bottomRight());
            return;
        case TObjectKind::Picture: {
            if (style.Image.isNull())
                break;
            QRectF target = r;
            // The image is scaled to fit inside the cell keeping its proportions, then centred: a
            // 200×100 image in a 50×50 cell becomes 50×25 placed 12.5 down.
            if (o.KeepAspect) {
                const QSizeF s = QSizeF(style.Image.size()).scaled(r.size(), Qt::KeepAspectRatio);
                target = QRectF(r.x() + (r.width() - s.width()) / 2,
                                r.y() + (r.height() - s.height()) / 2, s.width(), s.height());
            }
            p.drawImage(target, style.Image);
            break;
        }
        case TObjectKind::Text:
            PaintText(p, o, style, r, layout_.Text(band, object).Print(*c));
            break;
        case TObjectKind::Barcode:
            PaintBarcode(p, o, style, r, layout_.Text(band, object).Print(*c));
            break;
        // A rectangle object draws only its fill and frame, both handled outside the switch.
        case TObjectKind::Rect:
            break;
    }
    if (o.Frame != FrameNone) {
        p.setPen(style.FramePen);
        // A full frame is one rectangle without brush so it does not cover the contents; any other
        // value draws each flagged side as its own line.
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

// Maps each UTF-16 unit to a glyph through the style's cache and lays the glyphs out from x = 0 by
// their advances, with the sum as width. A unit without a glyph, including each half of a
// surrogate pair, fails the whole text; the miss is cached as glyph 0, so later texts with that
// character fail without asking the font again.
bool TPageRenderer::Glyphs(TStyle& style, const QString& text, QList<quint32>* glyphs,
                           QList<QPointF>* positions, qreal* width) {
    if (!style.Raw.isValid())
        return false;
    glyphs->resize(text.size());
    positions->resize(text.size());
    qreal x = 0;
    for (qsizetype i = 0; i < text.size(); ++i) {
        const QChar c = text[i];
        auto it = style.Glyphs.constFind(c.unicode());
        if (it == style.Glyphs.constEnd()) {
            quint32 glyph = 0;
            int n = 1;
            if (c.isSurrogate() || !style.Raw.glyphIndexesForChars(&c, 1, &glyph, &n) || n != 1)
                glyph = 0;
            QPointF advance;
            if (glyph != 0)
                style.Raw.advancesForGlyphIndexes(&glyph, &advance, 1);
            it = style.Glyphs.insert(c.unicode(), {glyph, advance.x()});
        }
        if (it->first == 0)
            return false;
        (*glyphs)[i] = it->first;
        (*positions)[i] = QPointF(x, 0);
        x += it->second;
    }
    *width = x;
    return true;
}

void TPageRenderer::PaintText(QPainter& p, const TPrintObject& o, TStyle& style, const QRectF& r,
                              const QString& text) {
    if (text.isEmpty() || r.width() <= 0)
        return;
    // The text keeps 0.6 mm from the left and right borders, while the full cell stays the clip
    // rectangle.
    const double pad = 0.6 * mm_;
    const QRectF inner = r.adjusted(pad, 0, -pad, 0);
    // Wrapped or multi-line text goes through QPainter's text layout with alignment flags, clipped
    // to the cell, and is drawn immediately rather than batched.
    if (o.WordWrap || text.contains(QLatin1Char('\n'))) {
        p.setFont(style.Font);
        p.setPen(style.Color);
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
    // One line, placed from the font's metrics and drawn as the glyphs of its characters: a
    // text layout for each of the many cells of a long list would cost more than the drawing.
    const QFontMetricsF& fm = *style.Metrics;
    QList<quint32> glyphs;
    QList<QPointF> positions;
    qreal w = 0;
    const bool direct = Glyphs(style, text, &glyphs, &positions, &w);
    // Texts the raw font cannot draw take their width from the font metrics instead.
    if (!direct)
        w = fm.horizontalAdvance(text);
    double x = inner.left();
    if (o.HAlign == THAlign::Right)
        x = inner.right() - w;
    else if (o.HAlign == THAlign::Center)
        x = inner.left() + (inner.width() - w) / 2;
    // Baseline for vertical centring: with an inner height of 20, a font height of 12 and an
    // ascent of 9, it sits 4 + 9 = 13 below the top.
    double y = inner.top() + (inner.height() - fm.height()) / 2 + fm.ascent();
    if (o.VAlign == TVAlign::Top)
        y = inner.top() + fm.ascent();
    else if (o.VAlign == TVAlign::Bottom)
        y = inner.bottom() - fm.descent();
    const bool clip = w > inner.width();  // too long: from the left edge, cut off at the border
    // In a shared batch no clip rectangle can apply to one text, so a too-long text is cut by
    // dropping glyphs, and positions are made absolute for the later single draw.
    if (direct && style.Batch >= 0) {
        // A text too long for its cell keeps the characters that end inside the cell.
        qsizetype n = glyphs.size();
        if (clip) {
            x = inner.left();
            n = 0;
            // Glyph n ends where glyph n+1 starts, the last one at the total width. With
            // inner.left 10, the cell's right border at 22 and glyph ends 5, 10, 15, two glyphs
            // are kept (20 ≤ 22, 25 > 22); the 0.01 absorbs rounding.
            while (n < glyphs.size() &&
                   x + (n + 1 < glyphs.size() ? positions[n + 1].x() : w) <= r.right() + 0.01)
                ++n;
        }
        TGlyphBatch& batch = batches_[size_t(style.Batch)];
        batch.Glyphs += glyphs.first(n);
        for (qsizetype i = 0; i < n; ++i)
            batch.Positions.append(QPointF(x + positions[i].x(), y));
        return;
    }
    // Unbatched path, for underlined text or a font lacking a character: a too-long text also
    // starts at the left edge, cut by a clip rectangle saved and restored around the draw.
    p.setFont(style.Font);
    p.setPen(style.Color);
    if (clip) {
        x = inner.left();
        p.save();
        p.setClipRect(r);
    }
    if (direct) {
        QGlyphRun run;
        run.setRawFont(style.Raw);
        run.setGlyphIndexes(glyphs);
        run.setPositions(positions);
        run.setUnderline(o.Font.Underline);
        p.drawGlyphRun(QPointF(x, y), run);
    } else {
        p.drawText(QPointF(x, y), text);
    }
    if (clip)
        p.restore();
}

void TPageRenderer::PaintBarcode(QPainter& p, const TPrintObject& o, TStyle& style, const QRectF& r,
                                 const QString& data) {
    QString error;
    // The data is encoded again on every paint; on failure Zint's message replaces the symbol,
    // word-wrapped in the cell through the text path on a copy of the object.
    const TBarcodeShape shape = EncodeBarcode(o.Barcode, data, o.ShowText, &error);
    if (!error.isEmpty()) {
        TPrintObject t = o;
        t.WordWrap = true;
        PaintText(p, t, style, r, error);
        return;
    }
    // The text line under a linear symbol is in the object's font.
    p.setFont(style.Font);
    // The text line under a linear symbol is as high as the object's font on this device.
    PaintBarcodeShape(p, shape, r, style.Metrics->height(), style.Color);
}

// The image size follows the paper: 210 mm at 96 dpi is 210 / 25.4 × 96 ≈ 793.7, rounded to 794
// pixels, never below 1. The dots per metre make the image report `dpi` as its logical resolution,
// which Paint uses for mm_ and font sizes.
QImage TPageRenderer::PageImage(int page, double dpi) {
    const TPrintPage& paper = layout_.Template().Page;
    QImage image(qMax(1, qRound(paper.Width / 25.4 * dpi)),
                 qMax(1, qRound(paper.Height / 25.4 * dpi)), QImage::Format_RGB32);
    image.setDotsPerMeterX(qRound(dpi / 0.0254));
    image.setDotsPerMeterY(qRound(dpi / 0.0254));
    // An RGB32 image starts with undefined contents, so the paper colour is filled in explicitly.
    image.fill(Qt::white);
    QPainter painter(&image);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setRenderHint(QPainter::TextAntialiasing);
    Paint(painter, page);
    return image;
}
