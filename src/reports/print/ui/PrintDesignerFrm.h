#pragma once

#include <QImage>
#include <QList>
#include <QPointer>
#include <QString>

#include "reports/print/TemplateEditor.h"
#include "shell/ui/aFrm.h"

class QAction;
class QComboBox;
class QLabel;
class QScrollArea;
class QTabWidget;
class QTimer;
class TRep;
class TDesignCanvas;
class TDesignFieldList;
class TDesignProperties;

// The template designer of a print job's loaded template: the page with its bands and objects
// in the middle, the fields of the job's data sets and its variables on the left, the
// properties of the selection and a live preview of the first page over the job's data on
// the right. "打开" imports a template file into the template being designed (it keeps the id
// of the template loaded), "另存为" exports it, "保存" writes it into the template's row.
class TPrintDesignerFrm : public TaFrm {
    Q_OBJECT
public:
    explicit TPrintDesignerFrm(TRep& rep, QWidget* parent = nullptr);
    ~TPrintDesignerFrm() override;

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
    // The preview window of the template as designed now, over the job's data.
    void Preview();
    // The first page as designed now, as the live preview shows it (drawn when asked).
    QImage LivePage();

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

    // Draws the live preview when its tab shows.
    void UpdateLivePreview();

    TRep& rep_;
    TTemplateEditor editor_;
    TDesignCanvas* canvas_;
    QScrollArea* scroll_;
    TDesignProperties* properties_;
    TDesignFieldList* fields_;
    QAction* undo_;
    QAction* delete_;
    QComboBox* zoom_;
    QTabWidget* sideTabs_;
    QLabel* livePreview_;
    QTimer* liveTimer_;
    bool zoomFitted_ = false;
};

// The windows that stay on top (the program's tool windows) would cover the designer: while
// one of these lives they stay on top no more, and afterwards (also after an error) again.
class TLowerTopMostWindows {
public:
    TLowerTopMostWindows();
    ~TLowerTopMostWindows();
    TLowerTopMostWindows(const TLowerTopMostWindows&) = delete;
    TLowerTopMostWindows& operator=(const TLowerTopMostWindows&) = delete;

private:
    QList<QPointer<QWidget>> lowered_;
};

// "设计" of the print dialog: the designer of the job's loaded template, filling the screen,
// with the windows that stay on top lowered.
void DesignTemplate(TRep& rep);
