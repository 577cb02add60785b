#pragma once

#include "documents/BillLineSet.h"
#include "documents/PutinBill2.h"
#include "documents/ui/BillFrmOf.h"
#include "documents/ui/BillPickerFrm.h"
#include "documents/ui/PutinFinderFrm.h"
#include "masterdata/MasterRecords.h"

class TRefComboBox;
class TqzEdit;

// "入库单": the stock-in editor. Its header: the code, 单号, 日期, 类型, 方向, 仓库, 经手,
// 部门, 供方 with "..." for the supplier picker, the batch number and 备注; "生成出库" turns an
// audited stock-in into a new stock-out.
class TPutinBillFrm
    : public TBillFrmOf<TPutinBill2, TPutindlSet, TPutinFinderFrm, TPutinPickerFrm> {
    Q_OBJECT
public:
    static constexpr int GridNumber = 4;
    static constexpr int OpenRight = 34;
    static constexpr int CreateRight = 16;
    static constexpr int PriceOptionKey = 8;

    // database: where documents and reference data are read (nullptr: AppDatabase()).
    explicit TPutinBillFrm(QWidget* parent = nullptr, TDatabase* database = nullptr);

    // "...": the supplier picker, the current supplier preselected; the pick is selected in
    // the supplier box, added to it when missing.
    void PickSupplierClick();
    void MakeTakeoutClick() override;
    // Selects the supplier in its box, adding it when the box does not list it.
    void SelectSupplier(const RSupplier& supplier);

    TRefComboBox* cmbType1;
    TRefComboBox* cmbSign1;
    TRefComboBox* cmbHouse1;
    TRefComboBox* cmbHandman1;
    TRefComboBox* cmbDept1;
    TRefComboBox* cmbSupplier1;
    TqzEdit* edtBatchNo1;

protected:
    void ShowHeader(const RPutin& r) override;
    void ReadHeader(RPutin& r) override;
    void NewDefaults(RPutin& r) override;
    QList<QComboBox*> RequiredFields() const override;
    QStringList HouseRightRefusals(bool audit) const override;
};
