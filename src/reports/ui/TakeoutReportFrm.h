#pragma once

#include "reports/ui/DocReportFrm.h"

class TStockBillBoxes;

// "出库报表": the 出库 summary per ware, the 出库 lines and the 出库 documents that match the
// conditions. The menu checks the right (33).
class TTakeoutReportFrm : public TDocReportFrm {
    Q_OBJECT
public:
    static constexpr int Right = 33;
    enum TView { SummaryView, LineView, DocumentView };

    explicit TTakeoutReportFrm(QWidget* parent = nullptr, TDatabase* database = nullptr);
    // Opens a new window on the view.
    static TTakeoutReportFrm* ShowWindow(QWidget* parent, int view);

    TStockBillBoxes* StockBoxes;
};
