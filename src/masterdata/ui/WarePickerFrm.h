#pragma once

#include <functional>

#include "masterdata/MasterRecords.h"
#include "shell/ui/aFrm.h"

class QCheckBox;
class QLabel;
class QPushButton;
class QRadioButton;
class QWidget;
class TDatabase;
class TWareClassTree;
class TWareGrid;
class TWareWhere;
class TqzComboBox;
class TqzEdit;

// "选择": picks wares from the class tree and the ware grid for a caller. The class node and,
// with "高级搜索" ticked, a search field holding a typed value filter the wares loaded when the
// window was made. Enter or a double click in the grid hands the current ware to the pick
// callback; the window closes only when the callback accepts, so a caller may take several
// wares in one showing. The search field and "高级搜索" are remembered in settings keys 5 and
// 36, which the document line pickers share.
class TWarePickerFrm : public TaFrm {
    Q_OBJECT
public:
    using TPick = std::function<bool(const RWare& ware)>;

    static constexpr int SearchFieldKey = 5;
    static constexpr int AdvancedSearchKey = 36;

    // database: where wares, classes and settings are read (nullptr: AppDatabase()).
    explicit TWarePickerFrm(TPick pick, QWidget* parent = nullptr, TDatabase* database = nullptr);

    // Filters the loaded wares by the selected class node and, when a search field is chosen,
    // by the value box.
    void Refilter();
    // "高级搜索": shows or hides the search panel; hiding empties the value box.
    void AdvancedToggled(bool on);
    // Hands the grid's current ware to the pick callback (nothing on an empty list); closes
    // with OK when it accepts. True when the pick was accepted.
    bool PickCurrent();
    // F3: the value box gets the focus (the search panel is shown first when hidden).
    void FocusValue();

    TWareClassTree* tvClass1;
    TWareGrid* grdWare1;
    QRadioButton* rbWare1;
    QCheckBox* chkAdvanced1;
    QWidget* pnlSearch1;
    TqzComboBox* cmbField1;
    TqzEdit* edtValue1;
    QPushButton* btnOther1;
    QLabel* lblHint1;

protected:
    bool CloseQuery() override;
    bool EscapeCancels() const override { return true; }
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void StoreSearchSettings();

    TPick pick_;
    TDatabase* database_;
    TWareWhere* where_;
};

// Shows the ware picker modally; true when a pick was accepted.
bool PickWare(const TWarePickerFrm::TPick& pick, QWidget* owner = nullptr);
