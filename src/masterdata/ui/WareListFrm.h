#pragma once

#include "shell/ui/WinFrm.h"

class QToolButton;
class TDatabase;
class TWareClassTree;
class TWareGrid;
class TWareWhere;
class TqzComboBox;
class TqzEdit;

// "货品资料": the class tree on the left, a search line and the ware grid on the right. Typing
// a value filters the loaded wares by the chosen field; selecting a class shows its wares.
// Each replaces the other's filter.
class TWareListFrm : public TWinFrm {
    Q_OBJECT
public:
    explicit TWareListFrm(QWidget* parent = nullptr, TDatabase* database = nullptr);

    // Opens the window, or brings the open one to the front.
    static TWareListFrm* ShowWindow(QWidget* parent);

    // Filters the wares by the chosen field holding the text (empty: every ware).
    void SearchChanged(const QString& text);
    // Filters the wares by the selected class node.
    void ClassSelected();
    // A new search field empties the value box and focuses it.
    void FieldChanged(int index);
    // "导入" (right 14): the ware import; the list is reloaded after a store.
    void ImportClick();
    // "分类设置...": the class editor; the tree is reloaded when it closed with OK.
    void ClassSetupClick();

    TWareClassTree* tvClass1;
    TWareGrid* grdWare1;
    TqzComboBox* cmbField1;
    TqzEdit* edtValue1;
    QToolButton* btnClassSetup1;
    QToolButton* btnTreeRefresh1;
    QToolButton* btnAdd1;
    QToolButton* btnImport1;
    QToolButton* btnMove1;
    QToolButton* btnEdit1;
    QToolButton* btnExport1;
    QToolButton* btnDelete1;
    QToolButton* btnSort1;
    QToolButton* btnRefresh1;
    QToolButton* btnPrint1;
    QToolButton* btnSetup1;
    QToolButton* btnExit1;

protected:
    void closeEvent(QCloseEvent* event) override;

private:
    TDatabase* database_;
    TWareWhere* where_;
};
