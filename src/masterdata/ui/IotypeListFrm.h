#pragma once

#include "masterdata/ui/RefListFrm.h"

class QLabel;
class QRadioButton;
class TDocTypeSet;
class TPutinTypeSet;
class TTakeoutTypeSet;
class TqzDBGrid;
class TqzEdit;

// "出入库类型": the stock-in types or the stock-out types, as the radio buttons choose, in one
// grid (number 98, whose layout is read again on each switch) and, in front of it while a type
// is added or renamed, the edit panel with the name box. Every command needs right 15.
class TIotypeListFrm : public TRefListFrm {
    Q_OBJECT
public:
    explicit TIotypeListFrm(QWidget* parent = nullptr, TDatabase* database = nullptr);

    // Opens the window, or brings the open one to the front.
    static TIotypeListFrm* ShowWindow(QWidget* parent);

    static constexpr int GridNumber = 98;
    static constexpr int Right = 15;

    void AddClick() override;
    void EditClick() override;
    // Removes the current type of the shown kind after confirmation; a refusal by the database
    // goes on as an error (EDatabaseError) to the command's error display.
    bool DeleteClick() override;
    // Stores the name into the chosen kind's types; true when stored (the list is in front).
    bool OkClick();
    void CancelClick() { ShowList(); }

    // The kind shown: true for the stock-out types.
    bool TakeoutShown() const;
    void ShowTakeout(bool takeout);
    // The set of the kind shown.
    TDocTypeSet* ShownSet() const;
    int EditedId() const { return editId_; }

    TPutinTypeSet* PutinTypeSet() const { return putinSet_; }
    TTakeoutTypeSet* TakeoutTypeSet() const { return takeoutSet_; }
    QRadioButton* rbPutin1;
    QRadioButton* rbTakeout1;
    TqzDBGrid* grdType1;
    QLabel* lblName1;
    TqzEdit* edtName1;

private:
    void FillEditor(int id, const QString& name);
    void KindChanged();

    TPutinTypeSet* putinSet_;
    TTakeoutTypeSet* takeoutSet_;
    int editId_ = 0;
};
