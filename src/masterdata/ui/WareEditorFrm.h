#pragma once

#include <functional>

#include "masterdata/MasterRecords.h"
#include "shell/ui/ADlgFrm.h"

class QPushButton;
class TDatabase;
class TRefComboBox;
class TqzComboBox;
class TqzEdit;
class TqzMemo;

// "货品资料": one ware's fields. OK checks the name and the costing method, builds the record
// and hands it to the store callback; the editor closes only when that stored it.
class TWareEditorFrm : public TADlgFrm {
    Q_OBJECT
public:
    using TStore = std::function<bool(RWare& record)>;

    TWareEditorFrm(const RWare& record, TStore store, QWidget* parent = nullptr,
                   TDatabase* database = nullptr);

    // The ware the boxes describe (Id kept from the record shown; empty numbers are Null).
    RWare BuildRecord() const;
    // "...": the class chooser with the current class selected; a fixed node clears the class.
    void ChooseClassClick();
    // The chooser "..." opens (replaceable for tests): true with the chosen class.
    std::function<bool(const QString& code, RWareCata& chosen)> ChooseClassHook;

    TRefComboBox* cmbClass1;
    QPushButton* btnClass1;
    TRefComboBox* cmbCost1;
    TqzEdit* edtCode1;
    TqzEdit* edtLookId1;
    TqzComboBox* cmbName1;
    TqzComboBox* cmbPartNo1;
    TqzComboBox* cmbBrand1;
    TqzComboBox* cmbPackage1;
    TqzComboBox* cmbUnit1;
    TqzEdit* edtBarcode1;
    TqzEdit* edtInPrice1;
    TqzEdit* edtOutPrice1;
    TqzEdit* edtMinQty1;
    TqzEdit* edtMaxQty1;
    TqzEdit* edtLocation1;
    TqzMemo* memNote1;

protected:
    bool CloseQuery() override;
    void showEvent(QShowEvent* event) override;

private:
    void FillFrom(const RWare& record);

    TStore store_;
    int id_ = 0;
};

// Shows the ware editor modally for the record; true when it closed with the ware stored.
bool EditWare(const RWare& record, const TWareEditorFrm::TStore& store, QWidget* parent = nullptr);
