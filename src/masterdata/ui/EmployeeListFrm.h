#pragma once

#include "masterdata/EmployeeSet.h"
#include "masterdata/ui/InlineListFrm.h"

class TqzComboBox;

// "职员": the employees in a grid (number 99) and, in front of it while one is added or
// changed, the edit panel. Every command needs right 12.
class TEmployeeListFrm : public TInlineListFrm<TEmployeeSet> {
    Q_OBJECT
public:
    explicit TEmployeeListFrm(QWidget* parent = nullptr, TDatabase* database = nullptr);

    // Opens the window, or brings the open one to the front.
    static TEmployeeListFrm* ShowWindow(QWidget* parent);

    static constexpr int GridNumber = 99;
    static constexpr int Right = 12;

    TEmployeeSet* EmployeeSet() const { return set_; }
    TqzDBGrid* grdEmployee1;
    TqzEdit* edtName1;
    TqzComboBox* cbSex1;
    TqzEdit* edtTel1;
    TqzEdit* edtAddr1;
    TqzEdit* edtNote1;

protected:
    void FillFields(const REmployee& record) override;
    void ReadFields(REmployee& record) const override;
};
