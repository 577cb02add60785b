#pragma once

#include <QPointF>
#include <QRectF>
#include <QString>
#include <vector>

#include "reports/print/PrintTemplate.h"

// The designer's name of an object kind ("文本").
QString ObjectKindCaption(TObjectKind kind);

// What the designer has selected: nothing, the page, a band or an object on a band.
struct TDesignSelection {
    enum Kind { NoneSelected, PageSelected, BandSelected, ObjectSelected };
    Kind What = NoneSelected;
    int Band = -1;
    int Object = -1;
    bool operator==(const TDesignSelection&) const = default;
};

// The editing model of the template designer: the template being designed, the selection and
// every change the designer makes to them, each an undoable step. The window only translates
// keys, mouse gestures and panel edits into these calls.
//
// Positions snap to a grid (Grid() mm). Objects stay inside their band's width and height
// where they fit. Every change returns false and leaves the template as it was when it does
// not apply (nothing selected, an index out of range, nothing would change).
class TTemplateEditor {
public:
    static constexpr double DefaultGrid = 1.0;  // mm
    static constexpr int UndoLimit = 200;

    explicit TTemplateEditor(const TPrintTemplate& report = TPrintTemplate());

    const TPrintTemplate& Template() const { return report_; }
    // Starts over with another template: selection and undo history are cleared, and the
    // template counts as saved.
    void Reset(const TPrintTemplate& report);

    double Grid() const { return grid_; }
    void SetGrid(double mm) { grid_ = mm > 0 ? mm : DefaultGrid; }
    double Snap(double mm) const;

    // Selection (no undo step).
    const TDesignSelection& Selection() const { return selection_; }
    void SelectNone();
    void SelectPage();
    bool SelectBand(int band);
    bool SelectObject(int band, int object);
    const TPrintBand* SelectedBand() const;  // the band of a selected band or object
    const TPrintObject* SelectedObject() const;

    // Arrow keys: moves the selected object by (dx, dy) mm, or resizes it by (dw, dh) mm
    // (Shift+arrow). A selected band is resized in height by dh.
    bool MoveSelected(double dx, double dy);
    bool ResizeSelected(double dw, double dh);

    // A finished mouse drag (one undo step): the object `object` of band `band` gets the rectangle
    // `rect` (mm, relative to band `toBand`), snapped to the grid; it moves to `toBand` when that
    // is another band, and stays selected.
    bool PlaceObject(int band, int object, int toBand, const QRectF& rect);
    bool SetBandHeight(int band, double height);

    // A new band of `kind` at its place among the bands (a report title first, the page footer
    // last, a data band after the data bands before it); a data band gets the next data set
    // name not yet used. Returns the new band's index (selected), -1 on failure.
    int AddBand(TBandKind kind);
    // A new object of `kind` on `band` with its top left corner at `at` (mm, relative to the
    // band; snapped) and a default size; named and selected. Returns its index, -1 on failure.
    int AddObject(TObjectKind kind, int band, QPointF at);
    // A text object showing `expression` ("[d0.Name]"): at `at` when given, otherwise to the
    // right of the band's objects (on a new line below them when the row is full).
    int AddText(int band, const QString& expression, QPointF at = QPointF(-1, -1));
    // The band a field of data set `dataSet` is best dropped on: the selected band, else the
    // data band of that set, else the first band. -1 when the template has no band.
    int BandForField(const QString& dataSet) const;
    // Deletes the selected object or band (with its objects).
    bool DeleteSelected();

    // The property panel: replaces a whole object, band (its objects stay) or page.
    bool ReplaceObject(int band, int object, const TPrintObject& value);
    bool ReplaceBand(int band, const TPrintBand& value);
    bool ReplacePage(const TPrintPage& page);
    // An imported template file: replaces the whole template as one undoable step.
    bool ReplaceTemplate(const TPrintTemplate& report);

    bool CanUndo() const { return !undo_.empty(); }
    // Restores the template and selection as they were before the last change.
    bool Undo();

    // Whether the template differs from the one last saved (or handed over).
    bool Modified() const { return report_ != saved_; }
    void MarkSaved() { saved_ = report_; }

private:
    struct TSnapshot {
        TPrintTemplate Report;
        TDesignSelection Selection;
    };
    bool ValidBand(int band) const;
    bool ValidObject(int band, int object) const;
    // Records the state before a change; `apply` changes report_; a change that left the
    // template as it was is dropped again.
    template <typename F>
    bool Change(F apply);
    QRectF Fit(const QRectF& rect, const TPrintObject& object, const TPrintBand& band) const;
    double MinSize(const TPrintObject& object) const;
    QString NewBandName(TBandKind kind) const;
    QString NextDataSet() const;

    TPrintTemplate report_;
    TPrintTemplate saved_;
    TDesignSelection selection_;
    double grid_ = DefaultGrid;
    std::vector<TSnapshot> undo_;
};
