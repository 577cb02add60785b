#pragma once

#include "documents/ui/BillFinderFrm.h"

class TMoveBoxes;
class TMoveSet;
struct RMoveWhere;

// The transfer finder (grid 303): period, issuing and receiving warehouse, code, handler and
// ware.
class TMoveFinderFrm : public TBillFinderFrm {
    Q_OBJECT
public:
    static constexpr int GridNumber = 303;

    explicit TMoveFinderFrm(QWidget* editor, TDatabase* database = nullptr);

    // The search record of the controls (TopRecord 0).
    RMoveWhere Conditions() const;

    TMoveBoxes* MoveBoxes;

protected:
    int Search(int topRecord) override;

private:
    TMoveSet* set_;
};
