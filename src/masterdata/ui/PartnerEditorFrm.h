#pragma once

#include <functional>

#include "masterdata/ClientSet.h"
#include "masterdata/MasterRecords.h"
#include "shell/ui/ADlgFrm.h"

class TqzEdit;
class TqzMemo;

// One supplier's or client's fields. "确定" checks the list's right again and the name, then
// hands the record to the store callback; the dialog closes only when that stored it.
class TPartnerEditorFrm : public TADlgFrm {
    Q_OBJECT
public:
    // Stores the record; true when stored (a new record then carries its Id).
    using TStore = std::function<bool(RClient& record)>;

    // The partner as the boxes describe it (Id from the record shown; a supplier's Lawman is
    // always empty, its editor having no box for it).
    RClient BuildRecord() const;
    TPartnerKind Kind() const { return kind_; }

    TqzEdit* edtName1;
    TqzEdit* edtLookId1;
    TqzEdit* edtLinkman1;
    TqzEdit* edtTel1;
    TqzEdit* edtFax1;
    TqzEdit* edtAddr1;
    TqzEdit* edtZip1;
    TqzEdit* edtBank1;
    TqzEdit* edtBankId1;
    TqzEdit* edtTaxId1;
    TqzEdit* edtLawman1 = nullptr;  // clients only
    TqzEdit* edtUrl1;
    TqzEdit* edtEmail1;
    TqzMemo* memNote1;

protected:
    TPartnerEditorFrm(TPartnerKind kind, const RClient& record, TStore store, QWidget* parent);
    bool CloseQuery() override;
    void showEvent(QShowEvent* event) override;

private:
    TPartnerKind kind_;
    TStore store_;
    int id_ = 0;
};

// "新建" or the supplier's name: the supplier's fields under fixed labels.
class TSupplierEditorFrm : public TPartnerEditorFrm {
    Q_OBJECT
public:
    static constexpr int Right = 10;
    TSupplierEditorFrm(const RSupplier& record, TStore store, QWidget* parent = nullptr);
};

// "新建" or the client's name: the client's fields, Lawman among them, labelled by the client
// captions the user chose.
class TClientEditorFrm : public TPartnerEditorFrm {
    Q_OBJECT
public:
    static constexpr int Right = 9;
    TClientEditorFrm(const RClient& record, TStore store, QWidget* parent = nullptr);
};

// Check the right (10 for suppliers, 9 for clients; a refusal abandons the command with
// EAbort) and show the editor modally for the record; true when it closed with the record
// stored.
bool EditSupplier(const RSupplier& record, const TPartnerEditorFrm::TStore& store,
                  QWidget* owner = nullptr);
bool EditClient(const RClient& record, const TPartnerEditorFrm::TStore& store,
                QWidget* owner = nullptr);
