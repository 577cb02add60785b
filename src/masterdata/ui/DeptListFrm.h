#pragma once

#include "masterdata/DeptSet.h"
#include "masterdata/ui/InlineListFrm.h"

class TqzMemo;

// "部门或外加工户": the departments and outside processors in a grid (number 116) and, in front
// of it while one is added or changed, the edit panel. Every command needs right 11.
class TDeptListFrm : public TInlineListFrm<TDeptSet> {
    Q_OBJECT
public:
    explicit TDeptListFrm(QWidget* parent = nullptr, TDatabase* database = nullptr);

    // Opens the window, or brings the open one to the front.
    static TDeptListFrm* ShowWindow(QWidget* parent);

    static constexpr int GridNumber = 116;
    static constexpr int Right = 11;

    TDeptSet* DeptSet() const { return set_; }
    TqzDBGrid* grdDept1;
    TqzEdit* edtName1;
    TqzEdit* edtManager1;
    TqzEdit* edtTel1;
    TqzEdit* edtFax1;
    TqzEdit* edtAddress1;
    TqzMemo* memDescribe1;

protected:
    void FillFields(const RDept& record) override;
    void ReadFields(RDept& record) const override;
};
