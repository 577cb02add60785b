#pragma once

#include <functional>

#include "masterdata/MasterRecords.h"
#include "shell/ui/aFrm.h"

class QCheckBox;
class QHBoxLayout;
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
// 36, which the document line pickers share. With the barcode field chosen, Enter in the value
// box takes the one ware of exactly that barcode at once (what a scanner types).
class TWarePickerFrm : public TaFrm {
    Q_OBJECT
public:
    using TPick = std::function<bool(const RWare& ware)>;

    static constexpr int SearchFieldKey = 5;
    static constexpr int AdvancedSearchKey = 36;
    static constexpr int BarcodeField = 5;  // index of the barcode in the field list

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
    // Text typed in the grid or the class tree starts a search: it replaces the value box's
    // text, which keeps the focus for the rest of what is typed.
    void TypeIntoValue(const QString& text);
    // Enter in the value box: with the barcode field chosen, hands the one ware whose barcode
    // is exactly the value to the pick callback and empties the box for the next scan; none
    // or several such wares pick nothing and say so beside the box, with the value selected.
    // Other fields go on into the grid. True when a ware was picked.
    bool ValueEntered();

    TWareClassTree* tvClass1;
    TWareGrid* grdWare1;
    QRadioButton* rbWare1;
    QCheckBox* chkAdvanced1;
    QWidget* pnlSearch1;
    TqzComboBox* cmbField1;
    TqzEdit* edtValue1;
    QPushButton* btnOther1;
    QLabel* lblScan1;
    QLabel* lblHint1;

protected:
    // After the pick callback accepted a ware: the ware picker closes with OK.
    virtual void Taken();
    // Stores the search field and "高级搜索"; a failure is ignored.
    virtual void StoreSearchSettings();
    TDatabase* Database() const { return database_; }
    // The row of the hint at the bottom, for a descendant's own controls.
    QHBoxLayout* BottomRow() const { return bottom_; }

    bool CloseQuery() override;
    bool EscapeCancels() const override { return true; }
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    bool PickWareOf(const RWare& ware);
    // The focus into the grid, on its first row when none is current; nothing without rows.
    void EnterGrid();
    void ShowScanSign(const QString& text);

    QHBoxLayout* bottom_;
    TPick pick_;
    TDatabase* database_;
    TWareWhere* where_;
};

// Shows the ware picker modally; true when a pick was accepted.
bool PickWare(const TWarePickerFrm::TPick& pick, QWidget* owner = nullptr);
