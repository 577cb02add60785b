/*
 * Shows the template being edited as a zoomable page, each band drawn as a caption strip followed
 * by its area, stacked down from the top margin, with millimetres turned into pixels through
 * PixelsPerMm. A left press decides what a drag will do: resize through a handle of the selected
 * object, set a band's height at its lower edge, or move an object. Mouse moves only record the
 * pointer and repaint a preview, and the release commits the change through TTemplateEditor. Arrow
 * and Delete keys and dropped fields edit through the same editor. Changed follows each edit and
 * resizes the widget to the template; SelectionChanged follows selection updates.
 */
#include "reports/print/ui/DesignCanvas.h"

#include <QDragEnterEvent>
#include <QDropEvent>
#include <QFontMetricsF>
#include <QImage>
#include <QKeyEvent>
#include <QMimeData>
#include <QMouseEvent>
#include <QPainter>
#include <QPainterPath>
#include <algorithm>
#include <cmath>

#include "reports/print/TemplateEditor.h"
#include "reports/print/render/Barcode.h"

namespace {

// Millimetres per typographic point, to turn font points into pixels at the current zoom.
constexpr double kMmPerPoint = 25.4 / 72;
constexpr double kHandle = 6;     // px, the side of a resize handle
constexpr double kEdgeGrip = 4;   // px either side of a band's lower edge that grip it
constexpr double kDragStart = 3;  // px the mouse moves before a press becomes a drag

const QColor kBandFill(246, 248, 252);
const QColor kCaptionFill(222, 229, 240);
const QColor kCaptionText(70, 80, 100);
const QColor kSelection(30, 110, 230);

// Handle indices follow the order of Handles: 0 top-left, 1 top centre, 2 top-right, 3 right
// centre, 4 bottom-right, 5 bottom centre, 6 bottom-left, 7 left centre; each predicate tells
// whether a handle drags that edge.
bool HandleMovesLeft(int h) {
    return h == 0 || h == 6 || h == 7;
}
bool HandleMovesRight(int h) {
    return h == 2 || h == 3 || h == 4;
}
bool HandleMovesTop(int h) {
    return h == 0 || h == 1 || h == 2;
}
bool HandleMovesBottom(int h) {
    return h == 4 || h == 5 || h == 6;
}

// A group header with data set "orders" and group expression "[customer]" reads as its kind
// caption followed by ": orders: [customer]".
QString BandCaption(const TPrintBand& band) {
    QString text = BandKindCaption(band.Kind);
    if (!band.DataSet.isEmpty())
        text += QStringLiteral(": ") + band.DataSet;
    if (band.Kind == TBandKind::GroupHeader && !band.GroupExpression.isEmpty())
        text += QStringLiteral(": ") + band.GroupExpression;
    return text;
}

QString BarcodeCaption(TBarcodeType type) {
    switch (type) {
        case TBarcodeType::Code128:
            return QStringLiteral("Code 128");
        case TBarcodeType::QrCode:
            return QStringLiteral("QR");
        case TBarcodeType::Ean13:
            return QStringLiteral("EAN-13");
        case TBarcodeType::Code39:
            return QStringLiteral("Code 39");
    }
    return {};
}

}  // namespace

// Connecting Changed to UpdateSize keeps the widget as large as the template after every edit,
// such as a taller band or a new one.
TDesignCanvas::TDesignCanvas(TTemplateEditor* editor, QWidget* parent)
    : QWidget(parent), editor_(editor) {
    setObjectName(QStringLiteral("DesignCanvas"));
    setFocusPolicy(Qt::StrongFocus);
    setAcceptDrops(true);
    setMouseTracking(true);
    setAutoFillBackground(true);
    QPalette pal = palette();
    pal.setColor(QPalette::Window, QColor(128, 134, 145));
    setPalette(pal);
    connect(this, &TDesignCanvas::Changed, this, &TDesignCanvas::UpdateSize);
    UpdateSize();
}

void TDesignCanvas::SetZoom(double zoom) {
    // Zoom is held to 0.5–3; all geometry derives from it through PixelsPerMm.
    zoom_ = std::clamp(zoom, 0.5, 3.0);
    UpdateSize();
    update();
}

double TDesignCanvas::PixelsPerMm() const {
    // At zoom 1 on a 96 dpi screen, one millimetre is 96 / 25.4 ≈ 3.78 pixels.
    return zoom_ * logicalDpiX() / 25.4;
}

QSize TDesignCanvas::sizeHint() const {
    // The preferred size reaches the page's bottom or the last band's, whichever is lower, plus
    // padding on the right and bottom; the left and top padding is already in PageRect's offset.
    const QRectF page = PageRect();
    double bottom = page.bottom();
    const auto& bands = editor_->Template().Bands;
    if (!bands.empty())
        bottom = std::max(bottom, BandRect(int(bands.size()) - 1).bottom());
    return QSize(int(std::ceil(page.right())) + PagePadding, int(std::ceil(bottom)) + PagePadding);
}

void TDesignCanvas::UpdateSize() {
    // Setting the minimum too keeps layouts from shrinking the canvas below the template.
    setMinimumSize(sizeHint());
    resize(sizeHint());
}

QRectF TDesignCanvas::PageRect() const {
    const TPrintPage& page = editor_->Template().Page;
    const double s = PixelsPerMm();
    // The paper grows with the bands when they are taller than the page: the designer shows
    // the template, not a printed page.
    double height = page.Height * s;
    // Caption strips have a fixed pixel height, not scaled by zoom, while band heights are
    // millimetres.
    double bands = page.TopMargin * s;
    for (const TPrintBand& b : editor_->Template().Bands)
        bands += CaptionHeight + b.Height * s;
    height = std::max(height, bands + page.BottomMargin * s);
    return {double(PagePadding), double(PagePadding), page.Width * s, height};
}

QRectF TDesignCanvas::BandCaptionRect(int band) const {
    const TPrintTemplate& t = editor_->Template();
    const double s = PixelsPerMm();
    const QRectF page = PageRect();
    // Bands stack without gaps: a band's caption starts below the top margin after the caption and
    // area of every earlier band.
    double y = page.top() + t.Page.TopMargin * s;
    for (int i = 0; i < band; ++i)
        y += CaptionHeight + t.Bands[size_t(i)].Height * s;
    return {page.left() + t.Page.LeftMargin * s, y, t.Page.PrintableWidth() * s,
            double(CaptionHeight)};
}

QRectF TDesignCanvas::BandRect(int band) const {
    const QRectF caption = BandCaptionRect(band);
    const double height = editor_->Template().Bands[size_t(band)].Height * PixelsPerMm();
    return {caption.left(), caption.bottom(), caption.width(), height};
}

QRectF TDesignCanvas::ObjectRect(int band, int object) const {
    const QRectF r = editor_->Template().Bands[size_t(band)].Objects[size_t(object)].Rect;
    const double s = PixelsPerMm();
    const QPointF origin = BandRect(band).topLeft();
    return {origin.x() + r.x() * s, origin.y() + r.y() * s, r.width() * s, r.height() * s};
}

int TDesignCanvas::BandAt(QPointF pos) const {
    // A band's hit area runs from its caption's top to its area's bottom across the printable
    // width; -1 means no band.
    for (int i = 0; i < int(editor_->Template().Bands.size()); ++i) {
        const QRectF caption = BandCaptionRect(i);
        const QRectF area = BandRect(i);
        if (pos.y() >= caption.top() && pos.y() < area.bottom() && pos.x() >= area.left() &&
            pos.x() <= area.right())
            return i;
    }
    return -1;
}

QPointF TDesignCanvas::ToBandMm(int band, QPointF pos) const {
    // Millimetres from the band's top-left corner; points on the caption give a negative y.
    return (pos - BandRect(band).topLeft()) / PixelsPerMm();
}

QList<QRectF> TDesignCanvas::Handles(const QRectF& r) const {
    // Eight kHandle-wide squares centred on the corners and edge midpoints, in the order the
    // Handle* predicates expect.
    const QPointF centres[] = {r.topLeft(),     QPointF(r.center().x(), r.top()),
                               r.topRight(),    QPointF(r.right(), r.center().y()),
                               r.bottomRight(), QPointF(r.center().x(), r.bottom()),
                               r.bottomLeft(),  QPointF(r.left(), r.center().y())};
    QList<QRectF> handles;
    for (const QPointF& c : centres)
        handles << QRectF(c.x() - kHandle / 2, c.y() - kHandle / 2, kHandle, kHandle);
    return handles;
}

int TDesignCanvas::HandleAt(QPointF pos) const {
    // Only the selected object has handles; each is widened by one pixel, and the lowest index
    // wins where handles of a small object overlap.
    const TDesignSelection& sel = editor_->Selection();
    if (!editor_->SelectedObject())
        return -1;
    const QList<QRectF> handles = Handles(ObjectRect(sel.Band, sel.Object));
    for (int i = 0; i < handles.size(); ++i)
        if (handles[i].adjusted(-1, -1, 1, 1).contains(pos))
            return i;
    return -1;
}

// --- editing -----------------------------------------------------------------------------

bool TDesignCanvas::ApplyKey(int key, Qt::KeyboardModifiers modifiers) {
    // Arrows move the selection one grid step, or resize it with Shift; Delete removes it. Other
    // keys and refused edits return false, so keyPressEvent passes the key on.
    const double g = editor_->Grid();
    double dx = 0, dy = 0;
    switch (key) {
        case Qt::Key_Left:
            dx = -g;
            break;
        case Qt::Key_Right:
            dx = g;
            break;
        case Qt::Key_Up:
            dy = -g;
            break;
        case Qt::Key_Down:
            dy = g;
            break;
        case Qt::Key_Delete: {
            const bool done = editor_->DeleteSelected();
            if (done) {
                emit Changed();
                emit SelectionChanged();
                update();
            }
            return done;
        }
        default:
            return false;
    }
    const bool done = modifiers & Qt::ShiftModifier ? editor_->ResizeSelected(dx, dy)
                                                    : editor_->MoveSelected(dx, dy);
    if (done) {
        emit Changed();
        update();
    }
    return done;
}

bool TDesignCanvas::DropField(const QString& expression, QPointF pos) {
    // The drop point becomes the new text's top-left in band millimetres, pulled down to the
    // band's top when dropped on the caption. Fails outside any band or when AddText gives a
    // negative index.
    const int band = BandAt(pos);
    if (band < 0)
        return false;
    QPointF at = ToBandMm(band, pos);
    at.setY(std::max(0.0, at.y()));
    if (editor_->AddText(band, expression, at) < 0)
        return false;
    emit Changed();
    emit SelectionChanged();
    update();
    return true;
}

QRectF TDesignCanvas::DraggedRect(TDrag drag, QPointF pos) const {
    // The selected object's rectangle after dragging from pressPos_ to pos, in millimetres and not
    // snapped. A move shifts it; a resize moves only handle_'s edges, each stopped at the opposite
    // edge, so dragging the left handle 10 mm past the right edge leaves a zero-width rectangle at
    // the right edge.
    const TPrintObject* o = editor_->SelectedObject();
    if (!o)
        return {};
    const QPointF d = (pos - pressPos_) / PixelsPerMm();
    QRectF r = o->Rect;
    if (drag == TDrag::Move)
        return r.translated(d);
    if (HandleMovesLeft(handle_))
        r.setLeft(std::min(r.left() + d.x(), r.right()));
    if (HandleMovesRight(handle_))
        r.setRight(std::max(r.right() + d.x(), r.left()));
    if (HandleMovesTop(handle_))
        r.setTop(std::min(r.top() + d.y(), r.bottom()));
    if (HandleMovesBottom(handle_))
        r.setBottom(std::max(r.bottom() + d.y(), r.top()));
    return r;
}

void TDesignCanvas::mousePressEvent(QMouseEvent* event) {
    setFocus();
    if (event->button() != Qt::LeftButton)
        return;
    // The press only chooses the drag kind and the selection; nothing is edited until release.
    const QPointF pos = event->position();
    pressPos_ = dragPos_ = pos;
    dragMoved_ = false;
    drag_ = TDrag::None;
    const TDesignSelection before = editor_->Selection();

    // Handles are tested first, so they win over band edges and objects beneath them.
    handle_ = HandleAt(pos);
    if (handle_ >= 0) {
        drag_ = TDrag::Resize;
        return;
    }
    const auto& bands = editor_->Template().Bands;
    // A band's lower edge sets its height.
    for (int b = 0; b < int(bands.size()); ++b)
        if (std::abs(pos.y() - BandRect(b).bottom()) <= kEdgeGrip &&
            pos.x() >= BandRect(b).left() && pos.x() <= BandRect(b).right()) {
            editor_->SelectBand(b);
            drag_ = TDrag::BandHeight;
            dragBand_ = b;
            break;
        }
    // Without an edge hit, the press selects the topmost object under it, else the band, else the
    // page, else nothing.
    if (drag_ == TDrag::None) {
        const int band = BandAt(pos);
        bool onObject = false;
        if (band >= 0 && BandRect(band).contains(pos)) {
            const auto& objects = bands[size_t(band)].Objects;
            // The topmost (last drawn) object under the point; thin lines get a margin.
            for (int o = int(objects.size()) - 1; o >= 0 && !onObject; --o)
                if (ObjectRect(band, o).adjusted(-3, -3, 3, 3).contains(pos)) {
                    editor_->SelectObject(band, o);
                    drag_ = TDrag::Move;
                    onObject = true;
                }
        }
        if (!onObject) {
            if (band >= 0)
                editor_->SelectBand(band);
            else if (PageRect().contains(pos))
                editor_->SelectPage();
            else
                editor_->SelectNone();
        }
    }
    // The signal fires only when the selection actually changed.
    if (!(editor_->Selection() == before))
        emit SelectionChanged();
    update();
}

void TDesignCanvas::mouseMoveEvent(QMouseEvent* event) {
    const QPointF pos = event->position();
    // With no drag, movement only picks a cursor: diagonal for corner handles, vertical for top
    // and bottom handles and band edges, horizontal for side handles.
    if (drag_ == TDrag::None) {
        bool onEdge = false;
        for (int b = 0; b < int(editor_->Template().Bands.size()) && !onEdge; ++b)
            onEdge = std::abs(pos.y() - BandRect(b).bottom()) <= kEdgeGrip &&
                     pos.x() >= BandRect(b).left() && pos.x() <= BandRect(b).right();
        const int h = HandleAt(pos);
        if (h == 0 || h == 4)
            setCursor(Qt::SizeFDiagCursor);
        else if (h == 2 || h == 6)
            setCursor(Qt::SizeBDiagCursor);
        else if (h == 1 || h == 5 || onEdge)
            setCursor(Qt::SizeVerCursor);
        else if (h == 3 || h == 7)
            setCursor(Qt::SizeHorCursor);
        else
            unsetCursor();
        return;
    }
    // The pointer must move 3 pixels (Manhattan distance) from the press before a drag starts, so
    // a plain click never moves or resizes; after that, every move refreshes the preview.
    if (!dragMoved_ && (pos - pressPos_).manhattanLength() < kDragStart)
        return;
    dragMoved_ = true;
    dragPos_ = pos;
    update();
}

void TDesignCanvas::mouseReleaseEvent(QMouseEvent* event) {
    if (event->button() != Qt::LeftButton || drag_ == TDrag::None)
        return;
    const TDrag drag = drag_;
    drag_ = TDrag::None;
    // A click without movement edits nothing; it only ends the drag and repaints.
    if (!dragMoved_) {
        update();
        return;
    }
    const QPointF pos = event->position();
    bool done = false;
    if (drag == TDrag::BandHeight) {
        // The new height is the pointer's distance below the band's top, in millimetres.
        done = editor_->SetBandHeight(dragBand_,
                                      (pos.y() - BandRect(dragBand_).top()) / PixelsPerMm());
    } else if (const TPrintObject* o = editor_->SelectedObject()) {
        Q_UNUSED(o);
        const TDesignSelection sel = editor_->Selection();
        QRectF r = DraggedRect(drag, pos);
        int toBand = sel.Band;
        if (drag == TDrag::Move) {
            // The object goes to the band under its centre.
            const double s = PixelsPerMm();
            const QPointF origin = BandRect(sel.Band).topLeft();
            const QRectF px(origin + r.topLeft() * s, r.size() * s);
            const int under = BandAt(px.center());
            if (under >= 0 && under != sel.Band) {
                toBand = under;
                r.moveTopLeft(ToBandMm(under, px.topLeft()));
            }
        }
        // The rectangle goes to the editor unsnapped, with the band it should end up in.
        done = editor_->PlaceObject(sel.Band, sel.Object, toBand, r);
    }
    if (done)
        emit Changed();
    // Emitted after every dragged release, since a move into another band changes the selected
    // band and object.
    emit SelectionChanged();
    update();
}

void TDesignCanvas::keyPressEvent(QKeyEvent* event) {
    if (!ApplyKey(event->key(), event->modifiers()))
        QWidget::keyPressEvent(event);
}

void TDesignCanvas::dragEnterEvent(QDragEnterEvent* event) {
    // Only drags carrying FieldMimeType are accepted; dragMoveEvent then allows the drop only
    // above a band.
    if (event->mimeData()->hasFormat(FieldMimeType))
        event->acceptProposedAction();
}

void TDesignCanvas::dragMoveEvent(QDragMoveEvent* event) {
    if (event->mimeData()->hasFormat(FieldMimeType) && BandAt(event->position()) >= 0)
        event->acceptProposedAction();
    else
        event->ignore();
}

void TDesignCanvas::dropEvent(QDropEvent* event) {
    // The drag data is the field's expression in UTF-8.
    const QString expression = QString::fromUtf8(event->mimeData()->data(FieldMimeType));
    if (DropField(expression, event->position()))
        event->acceptProposedAction();
}

// --- painting ----------------------------------------------------------------------------

void TDesignCanvas::PaintObject(QPainter& p, const TPrintObject& o, const QRectF& r) const {
    // Draws one object at zoom scale; unlike printing, font sizes are converted to pixels here so
    // text grows with zoom, and pictures are decoded on every paint.
    const double s = PixelsPerMm();
    // An empty colour means black; the pen is at least one pixel wide.
    const QColor color(o.Color.isEmpty() ? QStringLiteral("#000000") : o.Color);
    QPen pen(color, std::max(1.0, o.LineWidth * s));
    if (!o.Fill.isEmpty() && o.Kind != TObjectKind::Line)
        p.fillRect(r, QColor(o.Fill));
    auto frame = [&](int sides) {
        p.setPen(pen);
        if (sides & FrameLeft)
            p.drawLine(r.topLeft(), r.bottomLeft());
        if (sides & FrameTop)
            p.drawLine(r.topLeft(), r.topRight());
        if (sides & FrameRight)
            p.drawLine(r.topRight(), r.bottomRight());
        if (sides & FrameBottom)
            p.drawLine(r.bottomLeft(), r.bottomRight());
    };
    switch (o.Kind) {
        case TObjectKind::Text: {
            QFont f = font();
            if (!o.Font.Family.isEmpty())
                f.setFamily(o.Font.Family);
            // Points to pixels through millimetres: 9 pt at 3.78 px/mm is 9 × 0.3528 × 3.78 ≈ 12
            // px, never below 1.
            f.setPixelSize(std::max(1, int(std::lround(o.Font.PointSize * kMmPerPoint * s))));
            f.setBold(o.Font.Bold);
            f.setItalic(o.Font.Italic);
            f.setUnderline(o.Font.Underline);
            p.setFont(f);
            p.setPen(color);
            const double pad = 0.5 * s;
            // A text longer than its box shows its start, as printing does.
            const bool tooLong =
                !o.WordWrap && QFontMetricsF(f).horizontalAdvance(o.Text) > r.width() - 2 * pad;
            const int h = o.HAlign == THAlign::Left || tooLong ? Qt::AlignLeft
                          : o.HAlign == THAlign::Center        ? Qt::AlignHCenter
                                                               : Qt::AlignRight;
            const int v = o.VAlign == TVAlign::Top      ? Qt::AlignTop
                          : o.VAlign == TVAlign::Center ? Qt::AlignVCenter
                                                        : Qt::AlignBottom;
            p.save();
            // The clip is the box plus one pixel, so glyphs touching the border are not cut.
            p.setClipRect(r.adjusted(-1, -1, 1, 1));
            p.drawText(r.adjusted(pad, 0, -pad, 0), h | v | (o.WordWrap ? Qt::TextWordWrap : 0),
                       o.Text);
            p.restore();
            frame(o.Frame);
            break;
        }
        case TObjectKind::Line:
            p.setPen(pen);
            p.drawLine(r.topLeft(), r.bottomRight());
            break;
        case TObjectKind::Rect:
            frame(o.Frame);
            break;
        case TObjectKind::Picture: {
            const QImage image = QImage::fromData(o.Image);
            if (image.isNull()) {
                p.setPen(QPen(Qt::gray, 1, Qt::DashLine));
                p.drawRect(r);
                p.drawText(r, Qt::AlignCenter, QStringLiteral("图片"));
            } else {
                // Without KeepAspect the image fills the box; with it, the image is scaled to fit
                // and centred.
                const QSizeF size = o.KeepAspect
                                        ? QSizeF(image.size()).scaled(r.size(), Qt::KeepAspectRatio)
                                        : r.size();
                const QRectF target(r.center() - QPointF(size.width(), size.height()) / 2, size);
                p.drawImage(target, image);
            }
            break;
        }
        case TObjectKind::Barcode: {
            // The bars the printed code will have, of sample data when the data comes from an
            // expression; the text line shows the expression.
            QString error;
            TBarcodeShape shape =
                EncodeBarcode(o.Barcode, SampleBarcodeData(o.Barcode, o.Text), o.ShowText, &error);
            QFont f = font();
            if (!o.Font.Family.isEmpty())
                f.setFamily(o.Font.Family);
            f.setPixelSize(std::max(1, int(std::lround(o.Font.PointSize * kMmPerPoint * s))));
            p.setFont(f);
            // No bars means encoding failed: a dashed placeholder shows the symbol's name and
            // Zint's reason, or the object's text when there is no reason.
            if (shape.Bars.isEmpty()) {
                p.setPen(QPen(Qt::darkGray, 1, Qt::DashLine));
                p.drawRect(r);
                p.setPen(Qt::darkGray);
                p.drawText(r, Qt::AlignCenter | Qt::TextWordWrap,
                           BarcodeCaption(o.Barcode) + QLatin1Char('\n') +
                               (error.isEmpty() ? o.Text : error));
                break;
            }
            // A shown text line displays the object's text, the expression, instead of the sample
            // value that was encoded.
            if (!shape.Text.isEmpty())
                shape.Text = o.Text;
            PaintBarcodeShape(p, shape, r, QFontMetricsF(f).height(), color);
            break;
        }
    }
}

void TDesignCanvas::paintEvent(QPaintEvent*) {
    // Paints the page shadow and paper, the margin box, each band with its caption, 5 mm grid and
    // lower edge, the objects clipped to their band, then the selection outline, handles and drag
    // preview on top.
    QPainter p(this);
    const TPrintTemplate& t = editor_->Template();
    const TDesignSelection& sel = editor_->Selection();
    const double s = PixelsPerMm();

    const QRectF page = PageRect();
    p.fillRect(page.translated(3, 3), QColor(70, 74, 82));
    p.fillRect(page, Qt::white);
    if (sel.What == TDesignSelection::PageSelected) {
        p.setPen(QPen(kSelection, 2));
        p.drawRect(page);
    }
    // The margins.
    const QRectF printable(page.left() + t.Page.LeftMargin * s, page.top() + t.Page.TopMargin * s,
                           t.Page.PrintableWidth() * s,
                           page.height() - (t.Page.TopMargin + t.Page.BottomMargin) * s);
    // The margin box spans the whole page height, grown with the bands, less the top and bottom
    // margins.
    p.setPen(QPen(QColor(180, 180, 180), 1, Qt::DashLine));
    p.drawRect(printable);

    for (int b = 0; b < int(t.Bands.size()); ++b) {
        const TPrintBand& band = t.Bands[size_t(b)];
        const QRectF caption = BandCaptionRect(b);
        const QRectF area = BandRect(b);
        const bool bandSelected = sel.What == TDesignSelection::BandSelected && sel.Band == b;
        p.fillRect(caption, bandSelected ? kSelection.lighter(170) : kCaptionFill);
        p.setPen(kCaptionText);
        QFont cf = font();
        cf.setPixelSize(11);
        p.setFont(cf);
        p.drawText(caption.adjusted(4, 0, -4, 0), Qt::AlignLeft | Qt::AlignVCenter,
                   BandCaption(band));
        p.fillRect(area, kBandFill);
        // The grid, every 5 mm so it stays quiet.
        p.setPen(QPen(QColor(225, 229, 236), 1));
        // Grid lines start 5 mm in and stop before the printable width, so none lies on the band's
        // side borders.
        for (double x = 5; x < t.Page.PrintableWidth(); x += 5)
            p.drawLine(QPointF(area.left() + x * s, area.top()),
                       QPointF(area.left() + x * s, area.bottom()));
        p.setPen(QPen(bandSelected ? kSelection : QColor(190, 198, 212), 1));
        p.drawLine(area.bottomLeft(), area.bottomRight());

        p.save();
        // Objects are clipped to their band area widened by one pixel, so an object reaching past
        // the band's bottom is cut there.
        p.setClipRect(area.adjusted(-1, -1, 1, 1));
        for (int o = 0; o < int(band.Objects.size()); ++o)
            PaintObject(p, band.Objects[size_t(o)], ObjectRect(b, o));
        p.restore();
    }

    if (const TPrintObject* o = editor_->SelectedObject()) {
        Q_UNUSED(o);
        const QRectF r = ObjectRect(sel.Band, sel.Object);
        p.setPen(QPen(kSelection, 1, Qt::DashLine));
        p.setBrush(Qt::NoBrush);
        p.drawRect(r);
        p.setPen(kSelection);
        p.setBrush(Qt::white);
        for (const QRectF& h : Handles(r))
            p.drawRect(h);
        // The ghost applies the editor's Snap to the dragged position and size and is drawn
        // relative to the original band, even when the release will move the object to another.
        if (dragMoved_ && (drag_ == TDrag::Move || drag_ == TDrag::Resize)) {
            const QRectF d = DraggedRect(drag_, dragPos_);
            const QPointF origin = BandRect(sel.Band).topLeft();
            const QRectF ghost(origin + QPointF(editor_->Snap(d.x()), editor_->Snap(d.y())) * s,
                               QSizeF(editor_->Snap(d.width()), editor_->Snap(d.height())) * s);
            p.setBrush(Qt::NoBrush);
            p.setPen(QPen(kSelection, 1.5));
            p.drawRect(ghost);
        }
    }
    if (dragMoved_ && drag_ == TDrag::BandHeight) {
        const QRectF area = BandRect(dragBand_);
        p.setPen(QPen(kSelection, 1.5));
        // The preview line sits at the snapped new height, never less than one grid step.
        const double y =
            area.top() +
            std::max(editor_->Grid(), editor_->Snap((dragPos_.y() - area.top()) / s)) * s;
        p.drawLine(QPointF(area.left(), y), QPointF(area.right(), y));
    }
}
