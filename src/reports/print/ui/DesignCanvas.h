#pragma once

#include <QList>
#include <QPointF>
#include <QRectF>
#include <QWidget>

class TTemplateEditor;
struct TPrintObject;
struct TPrintBand;

// The page of the template designer: the paper at scale with its margins, the bands stacked
// from the top margin (each under a caption strip naming it) and their objects. A click
// selects, a drag moves an object (also onto another band), its handles resize it, a band's
// lower edge sets its height; arrow keys move the selection by the grid, Shift+arrows resize
// it, Delete removes it. Fields dragged from the field list drop as text objects.
class TDesignCanvas : public QWidget {
    Q_OBJECT
public:
    static constexpr int PagePadding = 16;    // px around the paper
    static constexpr int CaptionHeight = 16;  // px of the strip above each band
    static inline const QString FieldMimeType = QStringLiteral("application/x-lumora-print-field");

    explicit TDesignCanvas(TTemplateEditor* editor, QWidget* parent = nullptr);

    double Zoom() const { return zoom_; }
    void SetZoom(double zoom);
    double PixelsPerMm() const;

    // Where things are, in widget pixels.
    QRectF PageRect() const;
    QRectF BandRect(int band) const;  // the band's area below its caption strip
    QRectF BandCaptionRect(int band) const;
    QRectF ObjectRect(int band, int object) const;
    // The band whose area (or caption strip) holds the point, -1 when none.
    int BandAt(QPointF pos) const;
    // A point in mm relative to a band's top left corner.
    QPointF ToBandMm(int band, QPointF pos) const;

    // A key press on the canvas; true when it changed something.
    bool ApplyKey(int key, Qt::KeyboardModifiers modifiers);
    // A field dropped at `pos`: a text object with `expression` on the band under it.
    bool DropField(const QString& expression, QPointF pos);

    QSize sizeHint() const override;

signals:
    void Changed();           // the template changed
    void SelectionChanged();  // another thing is selected

protected:
    void paintEvent(QPaintEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void dragEnterEvent(QDragEnterEvent* event) override;
    void dragMoveEvent(QDragMoveEvent* event) override;
    void dropEvent(QDropEvent* event) override;

private:
    enum class TDrag { None, Move, Resize, BandHeight };
    // The handle of the selected object under a point: 0..7 clockwise from the top left, -1.
    int HandleAt(QPointF pos) const;
    QList<QRectF> Handles(const QRectF& rect) const;
    void PaintObject(QPainter& p, const TPrintObject& o, const QRectF& r) const;
    void UpdateSize();
    // The rectangle (mm, relative to its band) a drag in progress gives the selected object.
    QRectF DraggedRect(TDrag drag, QPointF pos) const;

    TTemplateEditor* editor_;
    double zoom_ = 1.0;
    TDrag drag_ = TDrag::None;
    QPointF pressPos_;
    QPointF dragPos_;
    int handle_ = -1;
    int dragBand_ = -1;
    bool dragMoved_ = false;
};
