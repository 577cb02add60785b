#pragma once

#include "documents/ui/BillFinderFrm.h"

class TStockBillBoxes;

// The finder of stock-in and stock-out documents: warehouse, dates, ware, user code,
// department, type, handler, batch, code, notes and the partner with "..." for its picker.
class TStockBillFinderFrm : public TBillFinderFrm {
    Q_OBJECT
public:
    TStockBillBoxes* StockBoxes;

protected:
    // forClients: a stock-out finder (client box and stock-out types), else stock-in.
    TStockBillFinderFrm(const QString& objectName, int gridNumber, bool forClients, QWidget* editor,
                        TDatabase* database);
};
