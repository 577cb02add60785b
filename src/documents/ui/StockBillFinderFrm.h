#pragma once

#include "documents/ui/BillFinderFrm.h"

struct RStockBillWhere;

// The controls stock-in and stock-out finders share: warehouse, dates, ware, user code,
// department, type, handler, batch, code, notes and the partner with "..." for its picker.
class TStockBillFinderFrm : public TBillFinderFrm {
    Q_OBJECT
public:
    // "...": the partner picker, with the held partner preselected.
    void PickPartnerClick();

    TRefComboBox* cbHouse1;
    TqzDateTimePicker* dtpBegin1;
    TqzDateTimePicker* dtpEnd1;
    TqzEdit* edtWareCode1;
    TqzEdit* edtLookId1;
    TqzEdit* edtWareName1;
    TqzEdit* edtUserCode1;
    TRefComboBox* cbDept1;
    TRefComboBox* cbType1;
    TRefComboBox* cbHandman1;
    TqzEdit* edtBatchNo1;
    TqzEdit* edtCode1;
    TqzEdit* edtNote1;
    TqzEdit* edtdlNote1;
    TPickEdit* edtPartner1;
    QPushButton* btnPartner1;

protected:
    // forClients: a stock-out finder (client box and stock-out types), else stock-in.
    TStockBillFinderFrm(const QString& objectName, int gridNumber, bool forClients, QWidget* editor,
                        TDatabase* database);
    // The conditions all but the partner and the type; TopRecord stays empty.
    void FillConditions(RStockBillWhere& where) const;

private:
    bool forClients_;
};
