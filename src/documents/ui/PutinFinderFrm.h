#pragma once

#include "documents/ui/StockBillFinderFrm.h"

class TPutinSet;
struct RPutinWhere;

// The stock-in finder (grid 302); the partner box holds the supplier.
class TPutinFinderFrm : public TStockBillFinderFrm {
    Q_OBJECT
public:
    static constexpr int GridNumber = 302;

    explicit TPutinFinderFrm(QWidget* editor, TDatabase* database = nullptr);

    // The search record of the controls (TopRecord empty).
    RPutinWhere Conditions() const;

protected:
    int Search(int topRecord) override;

private:
    TPutinSet* set_;
};
