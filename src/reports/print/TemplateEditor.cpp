/*
 * Implements the designer's editing model on its own copy of the template. Selection calls only
 * set selection_, while every edit goes through Change: it pushes a snapshot of the template and
 * selection, applies a lambda, and drops the snapshot again when nothing changed. Undo pops that
 * snapshot back. Geometry passes through Snap and Fit, so positions land on the grid and objects
 * stay within the printable width and their band's height. saved_ is used only for Modified and is
 * replaced by Reset and MarkSaved.
 */
#include "reports/print/TemplateEditor.h"

#include <QSet>
#include <algorithm>
#include <cmath>

namespace {

// The size of a new object of each kind, mm.
QSizeF DefaultSize(TObjectKind kind) {
    switch (kind) {
        case TObjectKind::Text:
            return {30, 6};
        case TObjectKind::Line:
            // A height of 0 makes a new line horizontal.
            return {40, 0};
        case TObjectKind::Rect:
            return {30, 10};
        case TObjectKind::Picture:
            return {20, 20};
        case TObjectKind::Barcode:
            return {40, 12};
    }
    // A kind outside the switch falls back to the size of a text object.
    return {30, 6};
}

bool IsDataBand(TBandKind kind) {
    return kind == TBandKind::MasterData || kind == TBandKind::DetailData;
}

}  // namespace

QString ObjectKindCaption(TObjectKind kind) {
    switch (kind) {
        case TObjectKind::Text:
            return QStringLiteral("文本");
        case TObjectKind::Line:
            return QStringLiteral("直线");
        case TObjectKind::Rect:
            return QStringLiteral("矩形");
        case TObjectKind::Picture:
            return QStringLiteral("图片");
        case TObjectKind::Barcode:
            return QStringLiteral("条码");
    }
    return {};
}

// Both copies start equal, so a fresh editor is not Modified.
TTemplateEditor::TTemplateEditor(const TPrintTemplate& report) : report_(report), saved_(report) {}

void TTemplateEditor::Reset(const TPrintTemplate& report) {
    report_ = report;
    saved_ = report;
    undo_.clear();
    selection_ = {};
}

double TTemplateEditor::Snap(double mm) const {
    // Rounds to the nearest multiple of the grid: with a grid of 2, 3.2 becomes 4 and 2.9 becomes
    // 2.
    return std::round(mm / grid_) * grid_;
}

// --- selection -------------------------------------------------------------------------------

void TTemplateEditor::SelectNone() {
    selection_ = {};
}

void TTemplateEditor::SelectPage() {
    selection_ = {TDesignSelection::PageSelected, -1, -1};
}

bool TTemplateEditor::SelectBand(int band) {
    if (!ValidBand(band))
        return false;
    selection_ = {TDesignSelection::BandSelected, band, -1};
    return true;
}

bool TTemplateEditor::SelectObject(int band, int object) {
    if (!ValidObject(band, object))
        return false;
    selection_ = {TDesignSelection::ObjectSelected, band, object};
    return true;
}

const TPrintBand* TTemplateEditor::SelectedBand() const {
    // An object selection also names its band, so it counts as a band selection here.
    if (selection_.What != TDesignSelection::BandSelected &&
        selection_.What != TDesignSelection::ObjectSelected)
        return nullptr;
    return ValidBand(selection_.Band) ? &report_.Bands[size_t(selection_.Band)] : nullptr;
}

const TPrintObject* TTemplateEditor::SelectedObject() const {
    if (selection_.What != TDesignSelection::ObjectSelected ||
        !ValidObject(selection_.Band, selection_.Object))
        return nullptr;
    return &report_.Bands[size_t(selection_.Band)].Objects[size_t(selection_.Object)];
}

bool TTemplateEditor::ValidBand(int band) const {
    return band >= 0 && band < int(report_.Bands.size());
}

bool TTemplateEditor::ValidObject(int band, int object) const {
    return ValidBand(band) && object >= 0 &&
           object < int(report_.Bands[size_t(band)].Objects.size());
}

// --- changes ---------------------------------------------------------------------------------

template <typename F>
bool TTemplateEditor::Change(F apply) {
    // The snapshot is pushed before apply runs; a failed or empty change restores both the
    // template and the selection from it, so selection changes made inside apply are undone too.
    undo_.push_back({report_, selection_});
    if (!apply() || report_ == undo_.back().Report) {
        report_ = undo_.back().Report;
        selection_ = undo_.back().Selection;
        undo_.pop_back();
        return false;
    }
    // Beyond UndoLimit the oldest step is dropped: the 201st change removes the first snapshot.
    if (int(undo_.size()) > UndoLimit)
        undo_.erase(undo_.begin());
    return true;
}

bool TTemplateEditor::Undo() {
    if (undo_.empty())
        return false;
    // Undo pushes nothing, so there is no redo, and the popped snapshot can be moved from.
    report_ = std::move(undo_.back().Report);
    selection_ = undo_.back().Selection;
    undo_.pop_back();
    return true;
}

double TTemplateEditor::MinSize(const TPrintObject& object) const {
    // A line runs from corner to corner: a height or width of 0 is a straight line.
    return object.Kind == TObjectKind::Line ? 0 : grid_;
}

QRectF TTemplateEditor::Fit(const QRectF& rect, const TPrintObject& object,
                            const TPrintBand& band) const {
    // Snaps size and position, keeps the size at least MinSize, caps it at the printable width and
    // band height, then clamps the position inside. With grid 1, width 190 and band height 8, the
    // rect (185.4, 3, 10.2, 6) gives w 10, h 6, x 180 and y 2.
    const double width = report_.Page.PrintableWidth();
    const double min = MinSize(object);
    double w = std::max(Snap(rect.width()), min);
    double h = std::max(Snap(rect.height()), min);
    // A page or band smaller than the minimum does not cap the size, so the minimum wins over
    // fitting.
    if (width >= min)
        w = std::min(w, width);
    if (band.Height >= min)
        h = std::min(h, band.Height);
    // The max with 0 keeps the clamp range valid when the object is wider or taller than the room.
    const double x = std::clamp(Snap(rect.x()), 0.0, std::max(0.0, width - w));
    const double y = std::clamp(Snap(rect.y()), 0.0, std::max(0.0, band.Height - h));
    return {x, y, w, h};
}

bool TTemplateEditor::MoveSelected(double dx, double dy) {
    if (!SelectedObject())
        return false;
    const int b = selection_.Band, o = selection_.Object;
    return Change([&] {
        TPrintBand& band = report_.Bands[size_t(b)];
        TPrintObject& obj = band.Objects[size_t(o)];
        obj.Rect = Fit(obj.Rect.translated(dx, dy), obj, band);
        return true;
    });
}

bool TTemplateEditor::ResizeSelected(double dw, double dh) {
    // A band selection becomes a height change of dh, and dw is ignored then.
    if (selection_.What == TDesignSelection::BandSelected)
        return SelectedBand() && SetBandHeight(selection_.Band, SelectedBand()->Height + dh);
    if (!SelectedObject())
        return false;
    const int b = selection_.Band, o = selection_.Object;
    return Change([&] {
        TPrintBand& band = report_.Bands[size_t(b)];
        TPrintObject& obj = band.Objects[size_t(o)];
        // Growing stops at the band's edge rather than pushing the object off its place.
        QRectF r = obj.Rect;
        // A positive dw grows only up to the page's right edge but never shrinks an object already
        // past it; a negative one shrinks freely, and Fit keeps the result at least MinSize. With
        // width 190, x 170, width 15 and dw 10: min(25, max(15, 20)) = 20.
        r.setWidth(dw > 0 ? std::min(r.width() + dw,
                                     std::max(r.width(), report_.Page.PrintableWidth() - r.x()))
                          : r.width() + dw);
        r.setHeight(dh > 0 ? std::min(r.height() + dh, std::max(r.height(), band.Height - r.y()))
                           : r.height() + dh);
        obj.Rect = Fit(r, obj, band);
        return true;
    });
}

bool TTemplateEditor::PlaceObject(int band, int object, int toBand, const QRectF& rect) {
    if (!ValidObject(band, object) || !ValidBand(toBand))
        return false;
    return Change([&] {
        // The object is copied so it survives the erase from its old band.
        TPrintObject obj = report_.Bands[size_t(band)].Objects[size_t(object)];
        obj.Rect = Fit(rect, obj, report_.Bands[size_t(toBand)]);
        // Within one band the object keeps its index; on another band it goes to the end of the
        // list, and the selection follows it.
        if (toBand == band) {
            report_.Bands[size_t(band)].Objects[size_t(object)] = obj;
            selection_ = {TDesignSelection::ObjectSelected, band, object};
        } else {
            auto& from = report_.Bands[size_t(band)].Objects;
            from.erase(from.begin() + object);
            auto& to = report_.Bands[size_t(toBand)].Objects;
            to.push_back(obj);
            selection_ = {TDesignSelection::ObjectSelected, toBand, int(to.size()) - 1};
        }
        return true;
    });
}

bool TTemplateEditor::SetBandHeight(int band, double height) {
    if (!ValidBand(band))
        return false;
    return Change([&] {
        // A height below one grid step becomes one grid step.
        report_.Bands[size_t(band)].Height = std::max(Snap(height), grid_);
        return true;
    });
}

QString TTemplateEditor::NewBandName(TBandKind kind) const {
    QSet<QString> used;
    for (const TPrintBand& b : report_.Bands)
        used.insert(b.Name);
    // Counts up from 1 until the name is not used by any band of any kind: with <kind>1 and
    // <kind>3 taken, the result is <kind>2.
    for (int n = 1;; ++n) {
        const QString name = BandKindName(kind) + QString::number(n);
        if (!used.contains(name))
            return name;
    }
}

QString TTemplateEditor::NextDataSet() const {
    const QStringList used = report_.DataSetsUsed();
    // Counts up from d0 until the name is not listed by DataSetsUsed: with d0 and d2 used, the
    // result is d1.
    for (int n = 0;; ++n) {
        const QString name = QStringLiteral("d%1").arg(n);
        if (!used.contains(name))
            return name;
    }
}

int TTemplateEditor::AddBand(TBandKind kind) {
    // After the last band whose kind comes before or with it in printing order.
    int at = 0;
    // Kinds are compared by enum value, which is taken as the printing order; the new band goes
    // after the last band whose value is equal or lower, wherever that band stands.
    for (int i = 0; i < int(report_.Bands.size()); ++i)
        if (int(report_.Bands[size_t(i)].Kind) <= int(kind))
            at = i + 1;
    TPrintBand band;
    band.Kind = kind;
    band.Name = NewBandName(kind);
    // A report title starts 15 mm high, and every other band 8 mm.
    band.Height = kind == TBandKind::ReportTitle ? 15 : 8;
    if (IsDataBand(kind))
        band.DataSet = NextDataSet();
    if (kind == TBandKind::GroupHeader)
        band.GroupExpression = QStringLiteral("[d0.]");
    const bool done = Change([&] {
        report_.Bands.insert(report_.Bands.begin() + at, band);
        selection_ = {TDesignSelection::BandSelected, at, -1};
        return true;
    });
    return done ? at : -1;
}

int TTemplateEditor::AddObject(TObjectKind kind, int band, QPointF at) {
    if (!ValidBand(band))
        return -1;
    TPrintObject obj;
    obj.Kind = kind;
    obj.Name = report_.NewObjectName(kind);
    // The default size is placed at the unsnapped `at`; Fit inside the change snaps it and keeps
    // it within bounds.
    obj.Rect = QRectF(at, DefaultSize(kind));
    if (kind == TObjectKind::Rect)
        obj.Frame = FrameAll;
    if (kind == TObjectKind::Barcode)
        obj.Text = QStringLiteral("[d0.Code]");
    int index = -1;
    // index is set only inside the lambda, so -1 is returned when the change does not go through.
    Change([&] {
        TPrintBand& b = report_.Bands[size_t(band)];
        obj.Rect = Fit(obj.Rect, obj, b);
        b.Objects.push_back(obj);
        index = int(b.Objects.size()) - 1;
        selection_ = {TDesignSelection::ObjectSelected, band, index};
        return true;
    });
    return index;
}

int TTemplateEditor::AddText(int band, const QString& expression, QPointF at) {
    if (!ValidBand(band))
        return -1;
    const TPrintBand& b = report_.Bands[size_t(band)];
    const QSizeF size = DefaultSize(TObjectKind::Text);
    // A negative coordinate in `at` asks for automatic placement.
    if (at.x() < 0 || at.y() < 0) {
        // Beside the objects of the band's last row, or below them when the row is full.
        double rowTop = 0, right = 0, bottom = 0;
        // The last row is made of the objects with the greatest top; right is the furthest right
        // edge in that row, and bottom the lowest edge of all objects. With width 190 and a row
        // ending at 170, 170 + 30 > 190, so the text goes to (0, bottom).
        for (const TPrintObject& o : b.Objects)
            rowTop = std::max(rowTop, o.Rect.top());
        for (const TPrintObject& o : b.Objects) {
            bottom = std::max(bottom, o.Rect.bottom());
            if (o.Rect.top() == rowTop)
                right = std::max(right, o.Rect.right());
        }
        at = right + size.width() <= report_.Page.PrintableWidth() ? QPointF(right, rowTop)
                                                                   : QPointF(0, bottom);
    }
    int index = -1;
    Change([&] {
        TPrintBand& target = report_.Bands[size_t(band)];
        TPrintObject obj;
        obj.Kind = TObjectKind::Text;
        obj.Name = report_.NewObjectName(TObjectKind::Text);
        obj.Text = expression;
        // The band grows when the text would not fit below its objects.
        target.Height = std::max(target.Height, Snap(at.y()) + size.height());
        obj.Rect = Fit(QRectF(at, size), obj, target);
        target.Objects.push_back(obj);
        index = int(target.Objects.size()) - 1;
        selection_ = {TDesignSelection::ObjectSelected, band, index};
        return true;
    });
    return index;
}

int TTemplateEditor::BandForField(const QString& dataSet) const {
    // Any selection that names a band, including an object's, wins over the data set match.
    if (SelectedBand())
        return selection_.Band;
    for (int i = 0; i < int(report_.Bands.size()); ++i)
        if (IsDataBand(report_.Bands[size_t(i)].Kind) &&
            report_.Bands[size_t(i)].DataSet == dataSet)
            return i;
    return report_.Bands.empty() ? -1 : 0;
}

bool TTemplateEditor::DeleteSelected() {
    if (SelectedObject()) {
        const int b = selection_.Band, o = selection_.Object;
        return Change([&] {
            auto& objects = report_.Bands[size_t(b)].Objects;
            objects.erase(objects.begin() + o);
            // After an object is deleted its band stays selected; after a band is deleted nothing
            // is selected.
            selection_ = {TDesignSelection::BandSelected, b, -1};
            return true;
        });
    }
    if (selection_.What == TDesignSelection::BandSelected && ValidBand(selection_.Band)) {
        const int b = selection_.Band;
        return Change([&] {
            report_.Bands.erase(report_.Bands.begin() + b);
            selection_ = {};
            return true;
        });
    }
    return false;
}

bool TTemplateEditor::ReplaceObject(int band, int object, const TPrintObject& value) {
    if (!ValidObject(band, object))
        return false;
    return Change([&] {
        report_.Bands[size_t(band)].Objects[size_t(object)] = value;
        return true;
    });
}

bool TTemplateEditor::ReplaceBand(int band, const TPrintBand& value) {
    if (!ValidBand(band))
        return false;
    return Change([&] {
        TPrintBand& b = report_.Bands[size_t(band)];
        // The objects are moved aside and put back, so the panel's value replaces only the band's
        // own properties.
        auto objects = std::move(b.Objects);
        b = value;
        b.Height = std::max(b.Height, grid_);
        b.Objects = std::move(objects);
        return true;
    });
}

bool TTemplateEditor::ReplacePage(const TPrintPage& page) {
    // A page with no printable area is refused before any undo step is recorded.
    if (page.PrintableWidth() <= 0 || page.PrintableHeight() <= 0)
        return false;
    return Change([&] {
        report_.Page = page;
        return true;
    });
}

bool TTemplateEditor::ReplaceTemplate(const TPrintTemplate& report) {
    // An identical template is dropped by Change and returns false, and the selection then stays
    // as it was.
    return Change([&] {
        report_ = report;
        selection_ = {};
        return true;
    });
}
