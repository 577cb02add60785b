/*
 * Builds the preview window: a tool bar with print, export, page navigation, stop and zoom, and a
 * scroll area showing one page image. While the layout is incomplete, a zero-interval timer calls
 * LayOutMore, which runs layout_.Continue(30) until the layout completes or is stopped. Printing
 * and export call CompleteLayout first. ShowPage refreshes the label and, when there are pages,
 * draws the page through PageImage. PageImage renders again only when the page or zoom differs
 * from the cached image's, so setting imagePage_ to -1 forces a new render.
 */
#include "reports/ui/PreviewFrm.h"

#include <QComboBox>
#include <QFileDialog>
#include <QFileInfo>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QPageLayout>
#include <QPageSize>
#include <QPainter>
#include <QPixmap>
#include <QPrintDialog>
#include <QPrinter>
#include <QScreen>
#include <QScrollArea>
#include <QScrollBar>
#include <QShortcut>
#include <QTimer>
#include <QToolBar>
#include <QVBoxLayout>

#include "data/Prompt.h"
#include "reports/print/render/PageRenderer.h"
#include "reports/print/render/PrintExports.h"
#include "shell/ui/WaitCursor.h"

namespace {

// The fixed zoom factors; the combo adds "页宽" as -1 and "整页" as -2, so positive item data is a
// factor and negative data picks a fit.
const double kZooms[] = {0.5, 0.75, 1.0, 1.5, 2.0};

}  // namespace

TPreviewFrm::TPreviewFrm(TPrintLayout& layout, QWidget* parent)
    : TaFrm(parent), layout_(layout), renderer_(std::make_unique<TPageRenderer>(layout)) {
    setObjectName(QStringLiteral("PreviewFrm"));
    setWindowTitle(QStringLiteral("打印预览 - %1").arg(layout.Template().Title));
    auto* top = new QVBoxLayout(this);
    top->setContentsMargins(0, 0, 0, 0);
    top->setSpacing(0);
    auto* bar = new QToolBar(this);
    bar->setObjectName(QStringLiteral("tbPreview1"));
    bar->setToolButtonStyle(Qt::ToolButtonTextOnly);
    // Adds a tool bar action bound to this window and names it, so it can be found by its object
    // name.
    auto add = [&](const char* name, const QString& text, auto slot) {
        QAction* a = bar->addAction(text, this, slot);
        a->setObjectName(QLatin1String(name));
        return a;
    };
    // A tool bar's buttons take no focus and show their action's text without making its
    // "&" a key: the keys Alt+P and Alt+E that the captions show are the actions' own.
    add("actPrint1", QStringLiteral("打印(&P)"), [this] {
        PrintClick();
    })->setShortcuts({QKeySequence(Qt::ALT | Qt::Key_P), QKeySequence(Qt::CTRL | Qt::Key_P)});
    add("actExport1", QStringLiteral("导出(&E)"), [this] {
        ExportClick();
    })->setShortcuts({QKeySequence(Qt::ALT | Qt::Key_E), QKeySequence(Qt::CTRL | Qt::Key_E)});
    bar->addSeparator();
    add("actFirst1", QStringLiteral("首页"), [this] { GoToPage(0); });
    add("actPrior1", QStringLiteral("上页"), [this] { GoToPage(page_ - 1); });
    lblPage1_ = new QLabel(this);
    lblPage1_->setObjectName(QStringLiteral("lblPage1"));
    lblPage1_->setMinimumWidth(110);
    lblPage1_->setAlignment(Qt::AlignCenter);
    bar->addWidget(lblPage1_);
    add("actNext1", QStringLiteral("下页"), [this] { GoToPage(page_ + 1); });
    add("actLast1", QStringLiteral("末页"), [this] { GoToPage(PageCount() - 1); });
    actStop1_ = add("actStop1", QStringLiteral("停止"), [this] { StopLayout(); });
    actStop1_->setToolTip(QStringLiteral("停止排版, 只看已排好的页"));
    bar->addSeparator();
    cbZoom1_ = new QComboBox(this);
    cbZoom1_->setObjectName(QStringLiteral("cbZoom1"));
    for (double z : kZooms)
        cbZoom1_->addItem(QStringLiteral("%1%").arg(qRound(z * 100)), z);
    cbZoom1_->addItem(QStringLiteral("页宽"), -1.0);
    cbZoom1_->addItem(QStringLiteral("整页"), -2.0);
    bar->addWidget(cbZoom1_);
    connect(cbZoom1_, &QComboBox::activated, this, [this](int index) {
        const double z = cbZoom1_->itemData(index).toDouble();
        if (z > 0)
            SetZoom(z);
        else
            FitZoom(z < -1.5);
    });
    bar->addSeparator();
    add("actClose1", QStringLiteral("关闭"), [this] { reject(); });
    top->addWidget(bar);

    scroll1_ = new QScrollArea(this);
    scroll1_->setObjectName(QStringLiteral("scPages1"));
    scroll1_->setAlignment(Qt::AlignHCenter | Qt::AlignTop);
    scroll1_->setBackgroundRole(QPalette::Dark);
    pageView1_ = new QLabel;
    pageView1_->setObjectName(QStringLiteral("lblPageView1"));
    pageView1_->setFrameShape(QFrame::Box);
    scroll1_->setWidget(pageView1_);
    top->addWidget(scroll1_, 1);

    for (auto [key, step] : {std::pair{QKeySequence(Qt::Key_PageDown), 1},
                             std::pair{QKeySequence(Qt::Key_PageUp), -1}}) {
        auto* s = new QShortcut(key, this);
        // GoToPage bounds the step, so PageUp on the first page stays there.
        connect(s, &QShortcut::activated, this, [this, step = step] { GoToPage(page_ + step); });
    }
    // The rest of a long job is laid out in short pieces between the user's actions.
    layoutTimer_ = new QTimer(this);
    // A zero interval fires whenever the event loop has no other events, so each piece runs
    // between the user's actions.
    layoutTimer_->setInterval(0);
    connect(layoutTimer_, &QTimer::timeout, this, [this] { LayOutMore(); });
    if (!layout_.Complete())
        layoutTimer_->start();
    // "停止" is shown only while there is layout left to do.
    actStop1_->setVisible(!layout_.Complete());

    resize(900, 760);
    // Selects the 100% entry and shows the first page.
    SetZoom(1.0);
}

TPreviewFrm::~TPreviewFrm() = default;

int TPreviewFrm::PageCount() const {
    return layout_.PageCount();
}

bool TPreviewFrm::LayingOut() const {
    return layoutTimer_->isActive();
}

bool TPreviewFrm::LayOutMore() {
    // Records whether the layout was incomplete before this piece, because the shown page may then
    // have printed an unknown total.
    const bool totalShown = !layout_.Complete();
    if (layout_.Continue(30)) {
        layoutTimer_->stop();
        actStop1_->setVisible(false);
        // The page shown read the total pages while it was not known yet.
        if (totalShown)
            imagePage_ = -1;
        ShowPage();
        return true;
    }
    // The job is not complete yet, so only the label changes: the page count has grown.
    ShowPageLabel();
    return false;
}

void TPreviewFrm::StopLayout() {
    layoutTimer_->stop();
    // The button is disabled rather than hidden, and the label now reads "已停止排版" because the timer
    // is no longer active.
    actStop1_->setEnabled(false);
    ShowPageLabel();
}

void TPreviewFrm::CompleteLayout() {
    if (layout_.Complete())
        return;
    {
        TWaitCursor wait;
        layout_.Finish();
    }
    layoutTimer_->stop();
    actStop1_->setVisible(false);
    imagePage_ = -1;
    ShowPage();
}

void TPreviewFrm::GoToPage(int page) {
    // The page is clamped to the pages laid out: asking for page 5 of 3 gives index 2, and -1
    // gives 0.
    page_ = qBound(0, page, PageCount() - 1);
    ShowPage();
}

void TPreviewFrm::SetZoom(double zoom) {
    // The zoom is clamped to 0.1–8. An entry with an equal factor becomes current; a factor with
    // no entry leaves the combo's selection as it was.
    zoom_ = qBound(0.1, zoom, 8.0);
    for (int i = 0; i < cbZoom1_->count(); ++i)
        if (qFuzzyCompare(cbZoom1_->itemData(i).toDouble(), zoom_))
            cbZoom1_->setCurrentIndex(i);
    ShowPage();
}

void TPreviewFrm::FitZoom(bool wholePage) {
    const TPrintPage& paper = layout_.Template().Page;
    // Dots per millimetre, e.g. 96 dpi / 25.4 ≈ 3.78.
    const double dpmm = logicalDpiX() / 25.4;
    // Keeps 24 px of the viewport free in each direction.
    const QSize room = scroll1_->viewport()->size() - QSize(24, 24);
    // For example, a 210 mm wide paper at 96 dpi is about 794 px, so a room 876 px wide gives a
    // zoom of about 1.10.
    double z = room.width() / (paper.Width * dpmm);
    if (wholePage)
        z = qMin(z, room.height() / (paper.Height * dpmm));
    zoom_ = qBound(0.1, z, 8.0);
    ShowPage();
}

const QImage& TPreviewFrm::PageImage() {
    if (imagePage_ != page_ || imageZoom_ != zoom_) {
        // Renders at the screen's dpi times the zoom, e.g. 96 × 1.5 = 144 dpi.
        image_ = renderer_->PageImage(page_, logicalDpiX() * zoom_);
        imagePage_ = page_;
        imageZoom_ = zoom_;
    }
    return image_;
}

void TPreviewFrm::ShowPageLabel() {
    // page_ is 0-based, so the first page reads "第 1 / n 页".
    QString text = QStringLiteral("第 %1 / %2 页").arg(page_ + 1).arg(PageCount());
    if (!layout_.Complete())
        text += LayingOut() ? QStringLiteral(" (排版中…)") : QStringLiteral(" (已停止排版)");
    lblPage1_->setText(text);
}

void TPreviewFrm::ShowPage() {
    ShowPageLabel();
    // With no pages there is no image to render; only the label is updated.
    if (PageCount() == 0)
        return;
    pageView1_->setPixmap(QPixmap::fromImage(PageImage()));
    // Resizes the label to the pixmap, so the scroll area can scroll over the whole page.
    pageView1_->adjustSize();
}

bool TPreviewFrm::ExportTo(const QString& path) {
    // Completes the layout first, so the export writes every page.
    CompleteLayout();
    TWaitCursor wait;
    // The suffix alone picks the format, case-insensitively.
    const QString suffix = QFileInfo(path).suffix().toLower();
    QString error;
    bool ok;
    if (suffix == QLatin1String("pdf"))
        ok = PrintExports::Pdf(layout_, path, &error);
    else if (suffix == QLatin1String("xlsx"))
        ok = PrintExports::Xlsx(layout_, path, &error);
    else if (suffix == QLatin1String("png") || suffix == QLatin1String("jpg") ||
             suffix == QLatin1String("jpeg"))
        ok = PrintExports::Images(layout_, path, 150, &error);
    else {
        ok = false;
        error = QStringLiteral("不能导出为 .%1 文件,请选择 PDF、PNG、JPEG 或 XLSX.").arg(suffix);
    }
    if (!ok)
        ShowInfo(error);
    return ok;
}

void TPreviewFrm::ExportClick() {
    QString filter;
    const QString path = QFileDialog::getSaveFileName(
        this, QStringLiteral("导出"), layout_.Template().Title,
        QStringLiteral("PDF 文件(*.pdf);;PNG 图片(*.png);;JPEG 图片(*.jpg);;XLSX 电子表格(*.xlsx)"),
        &filter);
    if (path.isEmpty())
        return;
    QString file = path;
    // A name without a suffix gets the chosen filter's: in "PDF 文件(*.pdf)", the text from after
    // the star up to ')' is ".pdf".
    if (QFileInfo(file).suffix().isEmpty()) {
        const int star = int(filter.indexOf(QLatin1String("*.")));
        file += filter.mid(star + 1, filter.indexOf(QLatin1Char(')'), star) - star - 1);
    }
    ExportTo(file);
}

bool TPreviewFrm::PrintTo(QPrinter& printer, int fromPage, int toPage) {
    CompleteLayout();
    const TPrintPage& paper = layout_.Template().Page;
    // The page size is given upright, with the orientation set separately: a 297 × 210 paper
    // becomes 210 × 297 in landscape.
    const QSizeF portrait(qMin(paper.Width, paper.Height), qMax(paper.Width, paper.Height));
    // With a full page, the painter's origin is the paper's corner rather than the printable
    // area's.
    printer.setFullPage(true);
    printer.setPageSize(
        QPageSize(portrait, QPageSize::Millimeter, QString(), QPageSize::FuzzyMatch));
    printer.setPageOrientation(paper.Landscape() ? QPageLayout::Landscape : QPageLayout::Portrait);
    // Converts the 1-based range to indices, with 0 meaning from the first or to the last page:
    // 2..10 on 6 pages prints indices 1..5.
    const int first = fromPage > 0 ? fromPage - 1 : 0;
    const int last = toPage > 0 ? qMin(toPage, PageCount()) - 1 : PageCount() - 1;
    TWaitCursor wait;
    QPainter painter;
    if (!painter.begin(&printer)) {
        ShowInfo(QStringLiteral("无法开始打印,请检查打印机."));
        return false;
    }
    for (int i = first; i <= last; ++i) {
        // A new page is started only between pages, never before the first.
        if (i > first)
            printer.newPage();
        renderer_->Paint(painter, i);
    }
    painter.end();
    return true;
}

void TPreviewFrm::PrintClick() {
    CompleteLayout();  // the dialog offers the range of every page
    QPrinter printer(QPrinter::HighResolution);
    printer.setDocName(layout_.Template().Title);
    QPrintDialog dialog(&printer, this);
    // Keeps a valid range of 1..1 even when there are no pages.
    dialog.setMinMax(1, qMax(1, PageCount()));
    if (dialog.exec() != QDialog::Accepted)
        return;
    // Only an explicit page range is passed on; any other choice prints all pages as 0, 0.
    const bool range = printer.printRange() == QPrinter::PageRange;
    PrintTo(printer, range ? printer.fromPage() : 0, range ? printer.toPage() : 0);
}
