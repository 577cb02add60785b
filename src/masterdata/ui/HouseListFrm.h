#pragma once

#include "shell/ui/WinFrm.h"

class QPushButton;
class QStackedWidget;
class QToolButton;
class TDatabase;
class THouseSet;
class TqzDBGrid;
class TqzEdit;
struct RHouse;

// "仓库设置": the warehouses in a grid (number 201) and, in front of it while a warehouse is
// added or changed, the edit panel. Every command needs right 13.
class THouseListFrm : public TWinFrm {
    Q_OBJECT
public:
    explicit THouseListFrm(QWidget* parent = nullptr, TDatabase* database = nullptr);

    // Opens the window, or brings the open one to the front.
    static THouseListFrm* ShowWindow(QWidget* parent);

    static constexpr int GridNumber = 201;
    static constexpr int Right = 13;

    // The commands; each checks the right first (a refusal abandons it with EAbort).
    void AddClick();
    void EditClick();
    // Stores the edit panel's warehouse; true when it was stored (the list is in front again).
    bool OkClick();
    void CancelClick();
    // Deletes the current warehouse after confirmation; true when it was deleted.
    bool DeleteClick();
    // Prints the warehouses through the print templates of the grid's number (right 10002).
    void PrintClick();
    // "导入": the import window for warehouses; the list shows the new rows after a store.
    void ImportClick();

    bool EditorShown() const;
    int EditedId() const { return editId_; }

    THouseSet* HouseSet() const { return set_; }
    TqzDBGrid* grdHouse1;
    QStackedWidget* pnlPages1;
    TqzEdit* edtName1;
    TqzEdit* edtMgr1;
    TqzEdit* edtTel1;
    TqzEdit* edtNote1;
    QPushButton* btnOk1;
    QPushButton* btnCancel1;
    QToolButton* btnAdd1;
    QToolButton* btnEdit1;
    QToolButton* btnDelete1;
    QToolButton* btnExport1;
    QToolButton* btnSort1;
    QToolButton* btnPrint1;
    QToolButton* btnExit1;
    QToolButton* btnSetup1;
    QToolButton* btnImport1;

private:
    QWidget* BuildEditPanel();
    void FillEditor(const RHouse& record);

    TDatabase* database_;
    THouseSet* set_;
    QWidget* pnlList1_;
    QWidget* pnlEdit1_;
    int editId_ = 0;
};
