#pragma once

#include "masterdata/ClientSet.h"
#include "masterdata/ui/PartnerEditorFrm.h"
#include "masterdata/ui/RefListFrm.h"

class TqzComboBox;
class TqzDBGrid;
class TqzEdit;

// The supplier or client list: the partners in a grid with a search line above it ("搜索" the
// field, "值为" the text a row's field must contain), edited in the partner editor dialog.
// The chosen search field is remembered for the whole run.
class TPartnerListFrm : public TRefListFrm {
    Q_OBJECT
public:
    void AddClick() override;
    void EditClick() override;
    bool DeleteClick() override;
    // Filters the list by the value box for the chosen field; an empty box shows all rows.
    void SearchChanged();

    TPartnerKind Kind() const { return kind_; }
    TPartnerSet* PartnerSet() const { return set_; }
    // The editor "添加" and "修改" open (EditSupplier or EditClient unless replaced).
    std::function<bool(const RClient& record, const TPartnerEditorFrm::TStore& store)> EditPartner;
    TqzComboBox* cmbField1;
    TqzEdit* edtValue1;

protected:
    TPartnerListFrm(QWidget* parent, TDatabase* database, TPartnerKind kind, TRefListTraits traits);
    void closeEvent(QCloseEvent* event) override;

private:
    // Runs the partner editor for the record; the store saves and mirrors into the list.
    void Edit(const RClient& record);
    int& SearchIndex() const;

    TPartnerKind kind_;
    TPartnerSet* set_;
};

// "供货商": the suppliers (grid 117, right 10).
class TSupplierListFrm : public TPartnerListFrm {
    Q_OBJECT
public:
    explicit TSupplierListFrm(QWidget* parent = nullptr, TDatabase* database = nullptr);
    static TSupplierListFrm* ShowWindow(QWidget* parent);

    static constexpr int GridNumber = 117;
    static constexpr int Right = 10;
    TqzDBGrid* grdSupplier1;
};

// The clients under the word the user chose for them (grid 115, right 9).
class TClientListFrm : public TPartnerListFrm {
    Q_OBJECT
public:
    explicit TClientListFrm(QWidget* parent = nullptr, TDatabase* database = nullptr);
    static TClientListFrm* ShowWindow(QWidget* parent);

    static constexpr int GridNumber = 115;
    static constexpr int Right = 9;
    TqzDBGrid* grdClient1;
};
