#pragma once

#include "documents/ui/BillFinderFrm.h"

class TMoveSet;
struct RMoveWhere;

// The transfer finder (grid 303): period, issuing and receiving warehouse, code, handler and
// ware. Its "单号" box searches the system code, which is what the transfer list matches.
class TMoveFinderFrm : public TBillFinderFrm {
    Q_OBJECT
public:
    static constexpr int GridNumber = 303;

    explicit TMoveFinderFrm(QWidget* editor, TDatabase* database = nullptr);

    // The search record of the controls (TopRecord 0).
    RMoveWhere Conditions() const;

    TqzDateTimePicker* dtpBegin1;
    TqzDateTimePicker* dtpEnd1;
    TRefComboBox* cbOutHouse1;
    TRefComboBox* cbInHouse1;
    TqzEdit* edtCode1;
    TRefComboBox* cbHandman1;
    TqzEdit* edtWareCode1;
    TqzEdit* edtLookId1;
    TqzEdit* edtWareName1;

protected:
    int Search(int topRecord) override;

private:
    TMoveSet* set_;
};
