#pragma once

#include "documents/ui/BillFinderFrm.h"

class TRefComboBox;
class TRegulateSet;
class TqzDateTimePicker;
class TqzEdit;
struct RRegulateWhere;

// The stock-count finder (grid 305): period, warehouse, user code, handler and ware.
class TRegulateFinderFrm : public TBillFinderFrm {
    Q_OBJECT
public:
    static constexpr int GridNumber = 305;

    explicit TRegulateFinderFrm(QWidget* editor, TDatabase* database = nullptr);

    // The search record of the controls (TopRecord empty).
    RRegulateWhere Conditions() const;

    TqzDateTimePicker* dtpBegin1;
    TqzDateTimePicker* dtpEnd1;
    TRefComboBox* cbHouse1;
    TqzEdit* edtUserCode1;
    TRefComboBox* cbHandman1;
    TqzEdit* edtWareCode1;
    TqzEdit* edtLookId1;
    TqzEdit* edtWareName1;

protected:
    int Search(int topRecord) override;

private:
    TRegulateSet* set_;
};
