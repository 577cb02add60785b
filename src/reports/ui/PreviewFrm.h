#pragma once

#include <QImage>
#include <memory>

#include "reports/print/PrintLayout.h"
#include "shell/ui/aFrm.h"

class QComboBox;
class QLabel;
class QPrinter;
class QScrollArea;
class QToolButton;
class TPageRenderer;

// The preview of a print job: one page at a time at a chosen zoom, page navigation, printing
// through the system's print dialog and export to PDF, PNG pages or an .xlsx of the printed
// rows. Pages are drawn when shown, so the first page appears at once however long the job.
class TPreviewFrm : public TaFrm {
    Q_OBJECT
public:
    explicit TPreviewFrm(const TPrintLayout& layout, QWidget* parent = nullptr);
    ~TPreviewFrm() override;

    int PageCount() const;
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

private:
    void ShowPage();
    void FitZoom(bool wholePage);

    const TPrintLayout& layout_;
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
};
