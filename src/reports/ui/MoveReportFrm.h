#pragma once

#include "reports/ui/DocReportFrm.h"

class TMoveBoxes;

// "调拨报表": the transfer summary per ware, the transfer lines and the transfer documents
// that match the conditions. The window checks its right (23).
class TMoveReportFrm : public TDocReportFrm {
    Q_OBJECT
public:
    static constexpr int Right = 23;
    enum TView { SummaryView, LineView, DocumentView };

    explicit TMoveReportFrm(QWidget* parent = nullptr, TDatabase* database = nullptr);
    // Without the right says so and abandons the command; else opens a new window on the view.
    static TMoveReportFrm* ShowWindow(QWidget* parent, int view);

    TMoveBoxes* MoveBoxes;
};
