#pragma once

#include <functional>

#include "masterdata/ClientSet.h"
#include "masterdata/ui/PartnerEditorFrm.h"
#include "shell/ui/ADlgFrm.h"

class QPushButton;
class TDatabase;
class TqzDBGrid;
class TqzEdit;

// Picks a supplier or client from all of them: a search box over LookId, Name, Linkman and
// Tel, the grid, "设置 ↓" for the grid's menu, and "新建" for a partner not yet stored. The
// chosen partner goes to the pick callback; the picker closes only when that accepts it, so a
// caller may take several picks in one showing.
class TPickerFrm : public TADlgFrm {
    Q_OBJECT
public:
    // Takes the picked partner; true accepts it and closes the picker.
    using TPick = std::function<bool(const RClient& record)>;

    // Makes the row of the Id current; without such a row the first row stays current.
    bool Locate(int id);
    // Filters the rows to those whose LookId, Name, Linkman or Tel contains the text.
    void SearchChanged(const QString& text);
    // "新建": the partner editor for a new record; storing it saves it and picks it at once.
    void NewClick();

    TPartnerKind Kind() const { return kind_; }
    TPartnerSet* PartnerSet() const { return set_; }
    // The editor "新建" opens (EditSupplier or EditClient unless replaced).
    std::function<bool(const RClient& record, const TPartnerEditorFrm::TStore& store)> EditPartner;
    TqzEdit* edtSearch1;
    QPushButton* btnSetup1;
    QPushButton* btnNew1;
    TqzDBGrid* grdPartner1;

protected:
    TPickerFrm(TPartnerKind kind, int gridNumber, TPick pick, QWidget* owner, TDatabase* database);
    bool CloseQuery() override;

private:
    TDatabase& Db() const;

    TPartnerKind kind_;
    TPick pick_;
    TDatabase* database_;
    TPartnerSet* set_;
    bool picked_ = false;  // "新建" has stored and picked: closing needs no further pick
};

// "选择" and the client word: all clients (grid 100).
class TClientPickerFrm : public TPickerFrm {
    Q_OBJECT
public:
    static constexpr int GridNumber = 100;
    explicit TClientPickerFrm(TPick pick, QWidget* owner = nullptr, TDatabase* database = nullptr);
};

// "选择一个供货方": all suppliers (grid 105).
class TSupplierPickerFrm : public TPickerFrm {
    Q_OBJECT
public:
    static constexpr int GridNumber = 105;
    explicit TSupplierPickerFrm(TPick pick, QWidget* owner = nullptr,
                                TDatabase* database = nullptr);
};

// Show the picker modally with the row of the initial Id current; true when a pick was
// accepted.
bool PickClient(int initialId, const TPickerFrm::TPick& pick, QWidget* owner = nullptr);
bool PickSupplier(int initialId, const TPickerFrm::TPick& pick, QWidget* owner = nullptr);
