#pragma once

#include <QList>
#include <QPair>
#include <QString>
#include <functional>

#include "reports/print/TemplateEditor.h"
#include "shell/ui/aFrm.h"

class QAction;
class QComboBox;
class QScrollArea;
class TDataSet;
class TDesignCanvas;
class TDesignFieldList;
class TDesignProperties;

// The template designer: the page with its bands and objects in the middle, the fields of the
// handed data sets and the variables on the left, the properties of the selection on the
// right. "打开" imports a template file into the template being designed (its id stays that
// of the template opened), "另存为" exports it, "保存" hands it to OnSave.
class TPrintDesignerFrm : public TaFrm {
    Q_OBJECT
public:
    TPrintDesignerFrm(const TPrintTemplate& report, const QList<QPair<QString, TDataSet*>>& sets,
                      const QList<QPair<QString, QString>>& variables, QWidget* parent = nullptr);

    // Writes the template where it belongs ("保存"); false with the reason in *error.
    std::function<bool(const TPrintTemplate&, QString* error)> OnSave;
    // Shows the template over the handed data; without it "预览" is disabled.
    std::function<void(const TPrintTemplate&)> OnPreview;
    void SetPreview(std::function<void(const TPrintTemplate&)> preview);

    TTemplateEditor& Editor() { return editor_; }
    TDesignCanvas* Canvas() const { return canvas_; }
    TDesignProperties* Properties() const { return properties_; }
    TDesignFieldList* FieldList() const { return fields_; }

    // The commands of the tool bar, without their file dialogs. A file that is not one of our
    // templates, or damaged, is refused with a message and nothing changes.
    bool OpenFile(const QString& path);
    bool SaveAsFile(const QString& path);
    bool Save();
    bool Undo();
    // A text object with the expression on the band it fits best (see BandForField).
    bool InsertField(const QString& expression);
    bool AddBand(TBandKind kind);
    bool AddObject(TObjectKind kind);
    bool DeleteSelection();
    void Preview();

protected:
    bool CloseQuery() override;
    void showEvent(QShowEvent* event) override;

private:
    void BuildToolBar(class QVBoxLayout* layout);
    void OpenFileChosen();
    void SaveAsChosen();
    // After a change of the template or the selection: the canvas, the panel, the buttons.
    void Refresh();
    void RefreshSelection();
    void UpdateTitle();
    // The largest zoom of the list at which the paper fits the width of the page pane.
    void FitZoomToWidth();

    TTemplateEditor editor_;
    TDesignCanvas* canvas_;
    QScrollArea* scroll_;
    TDesignProperties* properties_;
    TDesignFieldList* fields_;
    QAction* undo_;
    QAction* delete_;
    QAction* preview_;
    QComboBox* zoom_;
    bool zoomFitted_ = false;
};
