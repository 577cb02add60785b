#pragma once

#include "reports/ui/DocReportFrm.h"

class TStockBillBoxes;

// "入库报表": the 入库 summary per ware, the 入库 lines and the 入库 documents that match the
// conditions. The menu checks the right (32).
class TPutinReportFrm : public TDocReportFrm {
    Q_OBJECT
public:
    static constexpr int Right = 32;
    enum TView { SummaryView, LineView, DocumentView };

    explicit TPutinReportFrm(QWidget* parent = nullptr, TDatabase* database = nullptr);
    // Opens a new window on the view.
    static TPutinReportFrm* ShowWindow(QWidget* parent, int view);

    TStockBillBoxes* StockBoxes;
};
