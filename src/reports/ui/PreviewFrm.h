#pragma once

#include <QImage>
#include <memory>

#include "reports/print/PrintLayout.h"
#include "shell/ui/aFrm.h"

class QAction;
class QComboBox;
class QLabel;
class QPrinter;
class QScrollArea;
class QTimer;
class QToolButton;
class TPageRenderer;

// The preview of a print job: one page at a time at a chosen zoom, page navigation, printing
// through the system's print dialog and export to PDF, PNG pages or an .xlsx of the printed
// rows. Pages are drawn when shown, and a layout that is not complete goes on being laid out
// while the window shows the pages it has (the page count grows, "停止" stops it), so the first
// page appears at once however long the job. Printing and export complete the layout first.
class TPreviewFrm : public TaFrm {
    Q_OBJECT
public:
    explicit TPreviewFrm(TPrintLayout& layout, QWidget* parent = nullptr);
    ~TPreviewFrm() override;

    // The pages laid out so far.
    int PageCount() const;
    // Lays out the next piece of the job (what the window's timer does); true when complete.
    bool LayOutMore();
    // "停止": lays out no further until printing or export needs the rest.
    void StopLayout();
    bool LayingOut() const;
    int CurrentPage() const { return page_; }  // 0-based
    void GoToPage(int page);
    // Zoom as a factor of the paper's real size (1 = 100%).
    void SetZoom(double zoom);
    double Zoom() const { return zoom_; }
    // The page as shown now (for tests and the benchmark).
    const QImage& PageImage();

    // Writes the job to a file by its suffix: .pdf, .png/.jpg (one per page) or .xlsx; shows
    // the reason when it fails. The file dialog of "导出" ends here.
    bool ExportTo(const QString& path);
    // Prints pages fromPage..toPage (1-based, 0 for all) on a printer set up by the caller.
    bool PrintTo(QPrinter& printer, int fromPage = 0, int toPage = 0);

    void PrintClick();   // "打印": the print dialog, then the printer
    void ExportClick();  // "导出": asks for a file

protected:
    // A preview only shows: Esc closes it as "关闭" does.
    bool EscapeCancels() const override { return true; }

private:
    void ShowPage();
    void ShowPageLabel();
    // Completes the layout behind the busy cursor; shows the page again when its texts may
    // change ([TotalPages#]).
    void CompleteLayout();
    void FitZoom(bool wholePage);

    TPrintLayout& layout_;
    QTimer* layoutTimer_;
    std::unique_ptr<TPageRenderer> renderer_;
    int page_ = 0;
    double zoom_ = 1;
    QImage image_;
    int imagePage_ = -1;
    double imageZoom_ = 0;
    QScrollArea* scroll1_;
    QLabel* pageView1_;
    QLabel* lblPage1_;
    QComboBox* cbZoom1_;
    QAction* actStop1_;
};
