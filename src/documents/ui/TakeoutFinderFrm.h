#pragma once

#include "documents/ui/StockBillFinderFrm.h"

class TTakeoutSet;
struct RTakeoutWhere;

// The stock-out finder (grid 304); the partner box holds the client.
class TTakeoutFinderFrm : public TStockBillFinderFrm {
    Q_OBJECT
public:
    static constexpr int GridNumber = 304;

    explicit TTakeoutFinderFrm(QWidget* editor, TDatabase* database = nullptr);

    // The search record of the controls (TopRecord empty).
    RTakeoutWhere Conditions() const;

protected:
    int Search(int topRecord) override;

private:
    TTakeoutSet* set_;
};
