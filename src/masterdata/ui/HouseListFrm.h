#pragma once

#include "masterdata/HouseSet.h"
#include "masterdata/ui/InlineListFrm.h"

// "仓库设置": the warehouses in a grid (number 201) and, in front of it while a warehouse is
// added or changed, the edit panel. Every command needs right 13.
class THouseListFrm : public TInlineListFrm<THouseSet> {
    Q_OBJECT
public:
    explicit THouseListFrm(QWidget* parent = nullptr, TDatabase* database = nullptr);

    // Opens the window, or brings the open one to the front.
    static THouseListFrm* ShowWindow(QWidget* parent);

    static constexpr int GridNumber = 201;
    static constexpr int Right = 13;

    THouseSet* HouseSet() const { return set_; }
    TqzDBGrid* grdHouse1;
    TqzEdit* edtName1;
    TqzEdit* edtMgr1;
    TqzEdit* edtTel1;
    TqzEdit* edtNote1;

protected:
    void FillFields(const RHouse& record) override;
    void ReadFields(RHouse& record) const override;
};
