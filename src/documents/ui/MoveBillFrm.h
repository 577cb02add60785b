#pragma once

#include "documents/BillLineSet.h"
#include "documents/MoveBill2.h"
#include "documents/ui/BillFrmOf.h"
#include "documents/ui/BillPickerFrm.h"
#include "documents/ui/MoveFinderFrm.h"

class TRefComboBox;

// "调拨单": the transfer editor. Its header: the code, 单号, 日期, 调出 (the issuing
// warehouse), 调入 (the receiving one), 经手 and 备注. Lines are priced from the issuing
// warehouse's stock.
class TMoveBillFrm : public TBillFrmOf<TMoveBill2, TMovedlSet, TMoveFinderFrm, TMovePickerFrm> {
    Q_OBJECT
public:
    static constexpr int GridNumber = 13;
    static constexpr int OpenRight = 36;
    static constexpr int CreateRight = 18;
    static constexpr int PriceOptionKey = 18;

    // database: where documents and reference data are read (nullptr: AppDatabase()).
    explicit TMoveBillFrm(QWidget* parent = nullptr, TDatabase* database = nullptr);

    TRefComboBox* cmbOutHouse1;
    TRefComboBox* cmbInHouse1;
    TRefComboBox* cmbHandman1;

protected:
    void ShowHeader(const RMove& r) override;
    void ReadHeader(RMove& r) override;
    QList<QComboBox*> RequiredFields() const override;
    QStringList HouseRightRefusals(bool audit) const override;
    bool CheckLineHouse() override;
};
