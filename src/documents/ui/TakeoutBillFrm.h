#pragma once

#include "documents/BillLineSet.h"
#include "documents/TakeoutBill2.h"
#include "documents/ui/BillFrmOf.h"
#include "documents/ui/BillPickerFrm.h"
#include "documents/ui/TakeoutFinderFrm.h"
#include "masterdata/MasterRecords.h"

class TRefComboBox;
class TqzEdit;

// "出库单": the stock-out editor. Its header: the code, 单号, 日期, 类型, 方向, 仓库, 经手,
// 部门, the client (labelled by the client caption) with "..." for the client picker, the
// batch number and 备注.
class TTakeoutBillFrm
    : public TBillFrmOf<TTakeoutBill2, TTakeoutdlSet, TTakeoutFinderFrm, TTakeoutPickerFrm> {
    Q_OBJECT
public:
    static constexpr int GridNumber = 5;
    static constexpr int OpenRight = 35;
    static constexpr int CreateRight = 17;
    static constexpr int PriceOptionKey = 9;

    // database: where documents and reference data are read (nullptr: AppDatabase()).
    explicit TTakeoutBillFrm(QWidget* parent = nullptr, TDatabase* database = nullptr);

    // Shows an unsaved document (one made from a stock-in) as a new document, state 0.
    void ShowNewDocument(const RTakeout& takeout);
    // "...": the client picker, the current client preselected; the pick is selected in the
    // client box, added to it when missing.
    void PickClientClick();
    void SelectClient(const RClient& client);

    TRefComboBox* cmbType1;
    TRefComboBox* cmbSign1;
    TRefComboBox* cmbHouse1;
    TRefComboBox* cmbHandman1;
    TRefComboBox* cmbDept1;
    TRefComboBox* cmbClient1;
    TqzEdit* edtBatchNo1;

protected:
    void ShowHeader(const RTakeout& r) override;
    void ReadHeader(RTakeout& r) override;
    void NewDefaults(RTakeout& r) override;
    QList<QComboBox*> RequiredFields() const override;
    QStringList HouseRightRefusals(bool audit) const override;
};
