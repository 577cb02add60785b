#pragma once

#include "masterdata/ui/RefListFrm.h"

class THouseSet;
class TqzDBGrid;
class TqzEdit;
struct RHouse;

// "仓库设置": the warehouses in a grid (number 201) and, in front of it while a warehouse is
// added or changed, the edit panel. Every command needs right 13.
class THouseListFrm : public TRefListFrm {
    Q_OBJECT
public:
    explicit THouseListFrm(QWidget* parent = nullptr, TDatabase* database = nullptr);

    // Opens the window, or brings the open one to the front.
    static THouseListFrm* ShowWindow(QWidget* parent);

    static constexpr int GridNumber = 201;
    static constexpr int Right = 13;

    void AddClick() override;
    void EditClick() override;
    bool DeleteClick() override;
    // Stores the edit panel's warehouse; true when it was stored (the list is in front again).
    bool OkClick();
    void CancelClick() { ShowList(); }

    int EditedId() const { return editId_; }

    THouseSet* HouseSet() const { return set_; }
    TqzDBGrid* grdHouse1;
    TqzEdit* edtName1;
    TqzEdit* edtMgr1;
    TqzEdit* edtTel1;
    TqzEdit* edtNote1;

private:
    void FillEditor(const RHouse& record);

    THouseSet* set_;
    int editId_ = 0;
};
