/*
 * The designer window for a print template: a field list on the left, the page canvas in a scroll
 * area in the middle, and tabs on the right with the property panel and a live preview. All of
 * them work on one TTemplateEditor built from the job's template. Each change from the canvas or
 * the property panel runs Refresh, which resizes and repaints the canvas, reloads the properties,
 * updates the undo and delete actions and the title, and restarts the live-preview timer. File and
 * database operations first copy the editor's template into the job and then use TRep.
 * DesignTemplate shows the designer modally, with stay-on-top windows lowered for as long as it is
 * open.
 */
#include "reports/print/ui/PrintDesignerFrm.h"

#include <QAction>
#include <QApplication>
#include <QComboBox>
#include <QFileDialog>
#include <QFileInfo>
#include <QLabel>
#include <QMenu>
#include <QPixmap>
#include <QPointer>
#include <QScrollArea>
#include <QShowEvent>
#include <QSplitter>
#include <QTabWidget>
#include <QTimer>
#include <QToolBar>
#include <QToolButton>
#include <QVBoxLayout>

#include "data/Database.h"
#include "data/Prompt.h"
#include "reports/print/PrintLayout.h"
#include "reports/print/PrintTemplateXml.h"
#include "reports/print/Rep.h"
#include "reports/print/render/PageRenderer.h"
#include "reports/print/ui/DesignCanvas.h"
#include "reports/print/ui/DesignFieldList.h"
#include "reports/print/ui/DesignProperties.h"
#include "reports/ui/PreviewFrm.h"
#include "shell/ui/OwnerWindow.h"

namespace {

// The data set an expression reads ("d1" of "[d1.Qty]"), empty for variables.
QString DataSetOf(const QString& expression) {
    // "[d1.Qty]" starts with '[' and has its dot at 3, so mid(1, 2) gives "d1"; an expression
    // without a leading '[' or without any dot gives an empty name.
    const qsizetype dot = expression.indexOf(QLatin1Char('.'));
    if (!expression.startsWith(QLatin1Char('[')) || dot < 0)
        return {};
    return expression.mid(1, dot - 1);
}

}  // namespace

TPrintDesignerFrm::TPrintDesignerFrm(TRep& rep, QWidget* parent)
    : TaFrm(parent), rep_(rep), editor_(rep.Report()) {
    setObjectName(QStringLiteral("PrintDesignerFrm"));
    resize(1200, 760);
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);

    // These three are created without a parent before the toolbar and the layouts; the scroll
    // areas and the left widget take them over below.
    canvas_ = new TDesignCanvas(&editor_);
    fields_ = new TDesignFieldList(rep.Data().Sets, rep.Data().Variables);
    properties_ = new TDesignProperties(&editor_);
    BuildToolBar(layout);

    auto* splitter = new QSplitter(Qt::Horizontal, this);
    splitter->setObjectName(QStringLiteral("DesignerSplitter"));
    auto* left = new QWidget(splitter);
    auto* leftLayout = new QVBoxLayout(left);
    leftLayout->setContentsMargins(4, 4, 0, 4);
    auto* fieldsCaption = new QLabel(QStringLiteral("字段 (双击或拖到区上)"), left);
    leftLayout->addWidget(fieldsCaption);
    leftLayout->addWidget(fields_);
    splitter->addWidget(left);

    scroll_ = new QScrollArea(splitter);
    scroll_->setObjectName(QStringLiteral("CanvasScroll"));
    scroll_->setWidget(canvas_);
    // The canvas keeps the size it sets for itself (Refresh calls adjustSize), so the page scrolls
    // instead of being squeezed to the viewport.
    scroll_->setWidgetResizable(false);
    scroll_->setAlignment(Qt::AlignHCenter | Qt::AlignTop);
    scroll_->setBackgroundRole(QPalette::Dark);
    splitter->addWidget(scroll_);

    // Tab 0 holds the properties and tab 1 the live preview; UpdateLivePreview relies on that
    // index.
    sideTabs_ = new QTabWidget(splitter);
    sideTabs_->setObjectName(QStringLiteral("SideTabs"));
    auto* right = new QScrollArea(sideTabs_);
    right->setWidget(properties_);
    right->setWidgetResizable(true);
    right->setFrameShape(QFrame::NoFrame);
    sideTabs_->addTab(right, QStringLiteral("属性"));
    auto* live = new QScrollArea(sideTabs_);
    live->setObjectName(QStringLiteral("LivePreviewScroll"));
    live->setBackgroundRole(QPalette::Dark);
    live->setAlignment(Qt::AlignHCenter | Qt::AlignTop);
    livePreview_ = new QLabel(live);
    livePreview_->setObjectName(QStringLiteral("LivePreview"));
    live->setWidget(livePreview_);
    // The label keeps the size of the rendered page, which UpdateLivePreview sets, so a large page
    // scrolls.
    live->setWidgetResizable(false);
    sideTabs_->addTab(live, QStringLiteral("实时预览"));
    splitter->addWidget(sideTabs_);
    // The live preview follows the changes shortly after they stop.
    liveTimer_ = new QTimer(this);
    liveTimer_->setSingleShot(true);
    // Every Refresh restarts this single-shot timer, so a run of edits less than 250 ms apart ends
    // in a single render.
    liveTimer_->setInterval(250);
    connect(liveTimer_, &QTimer::timeout, this, &TPrintDesignerFrm::UpdateLivePreview);
    // Switching tabs also restarts it, so the preview is drawn as soon as its tab is shown, since
    // UpdateLivePreview does nothing on the other tab.
    connect(sideTabs_, &QTabWidget::currentChanged, this, [this] { liveTimer_->start(); });
    // The side panes keep their width when the window resizes and the canvas takes the rest.
    splitter->setStretchFactor(0, 0);
    splitter->setStretchFactor(1, 1);
    splitter->setStretchFactor(2, 0);
    splitter->setSizes({200, 700, 320});
    layout->addWidget(splitter, 1);

    auto* hint =
        new QLabel(QStringLiteral("  方向键移动, Shift+方向键改变大小, Delete 删除, Ctrl+Z 撤销; "
                                  "拖动区的下边线改变区的高度."),
                   this);
    hint->setObjectName(QStringLiteral("HintLabel"));
    hint->setContentsMargins(0, 3, 0, 3);
    layout->addWidget(hint);

    // Canvas edits and property edits both need the full Refresh; a selection change only needs
    // the properties and the delete action updated.
    connect(canvas_, &TDesignCanvas::Changed, this, &TPrintDesignerFrm::Refresh);
    connect(canvas_, &TDesignCanvas::SelectionChanged, this, &TPrintDesignerFrm::RefreshSelection);
    connect(properties_, &TDesignProperties::Changed, this, &TPrintDesignerFrm::Refresh);
    connect(fields_, &TDesignFieldList::FieldChosen, this, &TPrintDesignerFrm::InsertField);

    // Starting with the page selected makes the property panel show the page; Refresh then fills
    // every pane.
    editor_.SelectPage();
    Refresh();
    canvas_->setFocus();
}

void TPrintDesignerFrm::BuildToolBar(QVBoxLayout* layout) {
    auto* bar = new QToolBar(this);
    bar->setObjectName(QStringLiteral("DesignerToolBar"));
    bar->setToolButtonStyle(Qt::ToolButtonTextOnly);
    // Makes a named action; a non-empty key becomes a window-wide shortcut and is shown in the
    // tooltip, an empty one gives no shortcut. The action is returned so undo_ and delete_ can be
    // kept.
    auto add = [&](const char* name, const QString& text, const QKeySequence& key, auto slot) {
        QAction* a = bar->addAction(text);
        a->setObjectName(QString::fromLatin1(name));
        if (!key.isEmpty()) {
            a->setShortcut(key);
            a->setShortcutContext(Qt::WindowShortcut);
            a->setToolTip(text + QStringLiteral(" (") + key.toString(QKeySequence::NativeText) +
                          QStringLiteral(")"));
        }
        connect(a, &QAction::triggered, this, slot);
        return a;
    };
    QAction* newReport = bar->addAction(QStringLiteral("新建报表"));
    newReport->setObjectName(QStringLiteral("actNewReport"));
    newReport->setEnabled(false);  // a template is created in the print dialog
    add("actOpen", QStringLiteral("打开"), QKeySequence::Open, [this] { OpenFileChosen(); });
    add("actSave", QStringLiteral("保存"), QKeySequence::Save, [this] { Save(); });
    add("actSaveAs", QStringLiteral("另存为"), QKeySequence(), [this] { SaveAsChosen(); });
    bar->addSeparator();
    undo_ = add("actUndo", QStringLiteral("撤销"), QKeySequence::Undo, [this] { Undo(); });
    bar->addSeparator();

    auto* bands = new QToolButton(bar);
    bands->setObjectName(QStringLiteral("AddBandButton"));
    bands->setText(QStringLiteral("添加区"));
    bands->setPopupMode(QToolButton::InstantPopup);
    auto* menu = new QMenu(bands);
    // The menu offers the band kinds in this order.
    const TBandKind kinds[] = {
        TBandKind::ReportTitle, TBandKind::PageHeader,    TBandKind::ColumnHeader,
        TBandKind::GroupHeader, TBandKind::MasterData,    TBandKind::DetailData,
        TBandKind::GroupFooter, TBandKind::ReportSummary, TBandKind::PageFooter};
    for (TBandKind kind : kinds) {
        QAction* a = menu->addAction(BandKindCaption(kind));
        a->setObjectName(QStringLiteral("actAdd") + BandKindName(kind));
        connect(a, &QAction::triggered, this, [this, kind] { AddBand(kind); });
    }
    bands->setMenu(menu);
    bar->addWidget(bands);

    const TObjectKind objects[] = {TObjectKind::Text, TObjectKind::Line, TObjectKind::Rect,
                                   TObjectKind::Picture, TObjectKind::Barcode};
    for (TObjectKind kind : objects) {
        QAction* a = bar->addAction(ObjectKindCaption(kind));
        a->setObjectName(QStringLiteral("actAdd") + ObjectKindName(kind));
        a->setToolTip(QStringLiteral("在选中的区上添加") + ObjectKindCaption(kind));
        connect(a, &QAction::triggered, this, [this, kind] {
            // A new picture asks for its file at once.
            if (AddObject(kind) && kind == TObjectKind::Picture)
                properties_->LoadPicture();
        });
    }
    delete_ =
        add("actDelete", QStringLiteral("删除"), QKeySequence(), [this] { DeleteSelection(); });
    bar->addSeparator();

    zoom_ = new QComboBox(bar);
    zoom_->setObjectName(QStringLiteral("ZoomCombo"));
    // The item data is the zoom factor, e.g. 75 is stored as 0.75.
    for (int percent : {50, 75, 100, 125, 150, 200})
        zoom_->addItem(QStringLiteral("%1%").arg(percent), percent / 100.0);
    // Index 2 is 100%; showEvent may replace it with a fitted zoom.
    zoom_->setCurrentIndex(2);
    connect(zoom_, &QComboBox::activated, this,
            [this] { canvas_->SetZoom(zoom_->currentData().toDouble()); });
    bar->addWidget(zoom_);
    bar->addSeparator();
    add("actPreview", QStringLiteral("预览"), QKeySequence(Qt::Key_F5), [this] { Preview(); });
    layout->addWidget(bar);
}

TPrintDesignerFrm::~TPrintDesignerFrm() = default;

void TPrintDesignerFrm::Refresh() {
    canvas_->adjustSize();
    canvas_->update();
    properties_->Reload();
    undo_->setEnabled(editor_.CanUndo());
    // Delete is enabled only while the editor reports a selected band.
    delete_->setEnabled(editor_.SelectedBand() != nullptr);
    UpdateTitle();
    liveTimer_->start();
}

// Unlike Refresh, this leaves the canvas, the undo action, the title and the live preview alone.
void TPrintDesignerFrm::RefreshSelection() {
    properties_->Reload();
    delete_->setEnabled(editor_.SelectedBand() != nullptr);
}

void TPrintDesignerFrm::UpdateTitle() {
    QString title = QStringLiteral("报表设计");
    if (!editor_.Template().Title.isEmpty())
        title += QStringLiteral(" - ") + editor_.Template().Title;
    if (editor_.Modified())
        title += QStringLiteral(" *");
    setWindowTitle(title);
}

// The job's template is the one being designed whenever the job reads or writes it: the file
// and database operations of TRep then serve the designer as they are.
bool TPrintDesignerFrm::OpenFile(const QString& path) {
    // The job takes the designed template before loading, so a failed load leaves the editor
    // untouched and only shows the job's error.
    rep_.Report() = editor_.Template();
    if (!rep_.LoadFromFile(path)) {
        ShowInfo(rep_.LastError());
        return false;
    }
    editor_.ReplaceTemplate(rep_.Report());
    Refresh();
    return true;
}

bool TPrintDesignerFrm::SaveAsFile(const QString& path) {
    rep_.Report() = editor_.Template();
    if (!rep_.SaveToFile(path)) {
        ShowInfo(rep_.LastError());
        return false;
    }
    return true;
}

// The modified mark and the title's asterisk are cleared only after the database save succeeds; on
// EDatabaseError both stay as they are.
bool TPrintDesignerFrm::Save() {
    rep_.Report() = editor_.Template();
    try {
        rep_.Save();
    } catch (const EDatabaseError& e) {
        // The designer stays open with the work in it.
        ShowInfo(QStringLiteral("报表没有保存: %1").arg(e.Message()));
        return false;
    }
    editor_.MarkSaved();
    UpdateTitle();
    return true;
}

bool TPrintDesignerFrm::Undo() {
    if (!editor_.Undo())
        return false;
    Refresh();
    return true;
}

bool TPrintDesignerFrm::InsertField(const QString& expression) {
    // BandForField picks a band from the expression's data set (empty for variables); a negative
    // result means there is no band to put the field on.
    const int band = editor_.BandForField(DataSetOf(expression));
    if (band < 0) {
        ShowInfo(QStringLiteral("请先添加一个区."));
        return false;
    }
    if (editor_.AddText(band, expression) < 0)
        return false;
    Refresh();
    canvas_->setFocus();  // the arrow keys move what was added
    return true;
}

bool TPrintDesignerFrm::AddBand(TBandKind kind) {
    if (editor_.AddBand(kind) < 0)
        return false;
    Refresh();
    canvas_->setFocus();  // the arrow keys move what was added
    return true;
}

bool TPrintDesignerFrm::AddObject(TObjectKind kind) {
    // The selected band is used, otherwise band 0; the emptiness check that follows makes sure
    // band 0 exists. The new object is placed at (0, 0) of that band.
    int band = editor_.SelectedBand() ? editor_.Selection().Band : 0;
    if (editor_.Template().Bands.empty()) {
        ShowInfo(QStringLiteral("请先添加一个区."));
        return false;
    }
    if (editor_.AddObject(kind, band, QPointF(0, 0)) < 0)
        return false;
    Refresh();
    canvas_->setFocus();  // the arrow keys move what was added
    return true;
}

bool TPrintDesignerFrm::DeleteSelection() {
    if (!editor_.DeleteSelected())
        return false;
    Refresh();
    return true;
}

void TPrintDesignerFrm::Preview() {
    // The layout is built from a copy of the template and is laid out from the first page; the
    // preview is modal and maximized.
    const TPrintTemplate report = editor_.Template();
    TPrintLayout layout(report, rep_.Data(), TLayoutStart::FirstPage);
    TPreviewFrm preview(layout, this);
    preview.setWindowState(Qt::WindowMaximized);
    preview.exec();
}

QImage TPrintDesignerFrm::LivePage() {
    // Laid out whole (placing bands is quick; drawing is not) so [TotalPages#] reads right.
    const TPrintLayout layout(editor_.Template(), rep_.Data());
    if (layout.PageCount() == 0)
        return {};
    TPageRenderer renderer(layout);
    // The paper at the width of the pane.
    const double width = std::max(200, sideTabs_->width() - 30);
    const double dpi = width / (editor_.Template().Page.Width / 25.4);
    return renderer.PageImage(0, dpi);
}

void TPrintDesignerFrm::UpdateLivePreview() {
    // Rendering is skipped while the properties tab is shown; an empty image, when no page is laid
    // out, clears the label and gives it a size of zero.
    if (sideTabs_->currentIndex() != 1)
        return;
    const QImage page = LivePage();
    livePreview_->setPixmap(QPixmap::fromImage(page));
    livePreview_->resize(page.size());
}

void TPrintDesignerFrm::OpenFileChosen() {
    const QString path = QFileDialog::getOpenFileName(
        this, QStringLiteral("打开报表模板"), QString(), PrintTemplateXml::TemplateFileFilter);
    if (!path.isEmpty())
        OpenFile(path);
}

void TPrintDesignerFrm::SaveAsChosen() {
    QFileDialog dialog(this, QStringLiteral("报表模板另存为"), QString(),
                       PrintTemplateXml::TemplateFileFilter);
    dialog.setAcceptMode(QFileDialog::AcceptSave);
    dialog.setDefaultSuffix(PrintTemplateXml::TemplateFileExtension);
    if (!editor_.Template().Title.isEmpty())
        dialog.selectFile(editor_.Template().Title + QLatin1Char('.') +
                          PrintTemplateXml::TemplateFileExtension);
    if (dialog.exec() == QDialog::Accepted && !dialog.selectedFiles().isEmpty())
        SaveAsFile(dialog.selectedFiles().first());
}

void TPrintDesignerFrm::showEvent(QShowEvent* event) {
    TaFrm::showEvent(event);
    // Fitting happens only on the first show, when the viewport has its real width; later shows
    // keep the zoom the user chose.
    if (!zoomFitted_) {
        zoomFitted_ = true;
        FitZoomToWidth();
    }
}

void TPrintDesignerFrm::FitZoomToWidth() {
    // Dividing by the current zoom gives the paper width at 100%. The loop keeps the last listed
    // factor, at most 100%, whose page fits; the factors are ascending, so that is the largest
    // one. With 600 px available and 794 px of paper, 75% (about 595 px) fits and 100% does not.
    // If nothing fits, index 0 (50%) is used.
    const double available = scroll_->viewport()->width() - 2 * TDesignCanvas::PagePadding;
    const double paper = canvas_->PageRect().width() / canvas_->Zoom();
    int best = 0;
    for (int i = 0; i < zoom_->count(); ++i)
        if (paper * zoom_->itemData(i).toDouble() <= available &&
            zoom_->itemData(i).toDouble() <= 1.0)
            best = i;
    zoom_->setCurrentIndex(best);
    canvas_->SetZoom(zoom_->itemData(best).toDouble());
}

// An unmodified template closes at once. Yes closes only if the save succeeds, No discards the
// changes, and Cancel keeps the designer open.
bool TPrintDesignerFrm::CloseQuery() {
    if (!editor_.Modified())
        return true;
    switch (ConfirmOrCancel(QStringLiteral("报表已修改, 要保存吗?"))) {
        case TPromptAnswer::Yes:
            return Save();
        case TPromptAnswer::No:
            return true;
        case TPromptAnswer::Cancel:
            break;
    }
    return false;
}

// Visible stay-on-top windows lose that flag so the modal designer can come above them; QPointer
// lets the destructor skip windows destroyed in the meantime.
TLowerTopMostWindows::TLowerTopMostWindows() {
    for (QWidget* w : QApplication::topLevelWidgets())
        if (w->isVisible() && w->windowFlags().testFlag(Qt::WindowStaysOnTopHint)) {
            w->setWindowFlag(Qt::WindowStaysOnTopHint, false);
            w->show();  // a window whose flags change is hidden
            lowered_ << w;
        }
}

// The flag is set again, and each window is shown again, since changing flags hides it.
TLowerTopMostWindows::~TLowerTopMostWindows() {
    for (const QPointer<QWidget>& w : lowered_)
        if (w) {
            w->setWindowFlag(Qt::WindowStaysOnTopHint, true);
            w->show();
        }
}

void DesignTemplate(TRep& rep) {
    // Constructed before the designer and so destroyed after it, which means the windows go back
    // on top only once the designer has closed.
    const TLowerTopMostWindows lowered;
    TPrintDesignerFrm designer(rep, OwnerWindow());
    designer.setWindowState(Qt::WindowMaximized);
    designer.exec();
}
