/*
 * Shows the stock-in and stock-out types in one grid. Both sets are opened at construction, and
 * the radio buttons choose which one ShownSet returns. KindChanged rebinds the grid to that set,
 * so each command acts on the kind in view. The edit panel holds only the name box, whose label
 * follows the kind. Storing and removing go to the shown set's own Store and RemoveCurrent.
 */
#include "masterdata/ui/IotypeListFrm.h"

#include <QFormLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QRadioButton>
#include <QVBoxLayout>

#include "data/Prompt.h"
#include "masterdata/PutinTypeSet.h"
#include "shell/ui/OneWindow.h"
#include "widgets/ui/qzDBGrid.h"
#include "widgets/ui/qzEdit.h"

TIotypeListFrm::TIotypeListFrm(QWidget* parent, TDatabase* database)
    : TRefListFrm(parent, database,
                  {"IotypeListFrm", QStringLiteral("出入库类型"), QSize(660, 460), GridNumber,
                   Right, "grdType1", std::nullopt}) {
    // Both sets are opened up front so that switching kinds only rebinds the grid.
    putinSet_ = new TPutinTypeSet(database, this);
    putinSet_->Open();
    takeoutSet_ = new TTakeoutTypeSet(database, this);
    takeoutSet_->Open();
    // The grid starts on the stock-in set, which matches rbPutin1 being checked below.
    grdType1 = BuildList(putinSet_);

    auto* kinds = new QHBoxLayout;
    rbPutin1 = new QRadioButton(QStringLiteral("入库类型"));
    rbPutin1->setObjectName(QStringLiteral("rbPutin1"));
    rbTakeout1 = new QRadioButton(QStringLiteral("出库类型"));
    rbTakeout1->setObjectName(QStringLiteral("rbTakeout1"));
    rbPutin1->setChecked(true);
    kinds->addWidget(rbPutin1);
    kinds->addSpacing(16);
    kinds->addWidget(rbTakeout1);
    kinds->addStretch(1);
    // The kind buttons go above the grid, at the top of the list column.
    ListColumn()->insertLayout(0, kinds);
    // The two buttons share a parent and exclude each other, so every switch toggles rbTakeout1
    // and one connection covers both directions.
    connect(rbTakeout1, &QRadioButton::toggled, this, &TIotypeListFrm::KindChanged);

    // The label starts as the stock-in caption, and FillEditor replaces it on each opening.
    edtName1 = AddEditBox(rbPutin1->text(), "edtName1", 30);
    // The label is found through the edit panel's form layout so that its text can change with the
    // kind.
    lblName1 =
        qobject_cast<QLabel*>(EditPanel()->findChild<QFormLayout*>()->labelForField(edtName1));
    lblName1->setObjectName(QStringLiteral("lblName1"));
    FinishEditPanel([this] { OkClick(); });
    setTabOrder(rbPutin1, rbTakeout1);
    setTabOrder(rbTakeout1, grdType1);
    grdType1->setFocus();
}

TIotypeListFrm* TIotypeListFrm::ShowWindow(QWidget* parent) {
    return ShowOneWindow<TIotypeListFrm>(parent);
}

bool TIotypeListFrm::TakeoutShown() const {
    return rbTakeout1->isChecked();
}

void TIotypeListFrm::ShowTakeout(bool takeout) {
    (takeout ? rbTakeout1 : rbPutin1)->setChecked(true);
}

TDocTypeSet* TIotypeListFrm::ShownSet() const {
    if (TakeoutShown())
        return takeoutSet_;
    return putinSet_;
}

// The grid follows the chosen kind; both kinds share the grid number and so its layout.
void TIotypeListFrm::KindChanged() {
    grdType1->SetDataSet(ShownSet());
    // The saved layout of grid 98 is applied again to the newly bound set.
    grdType1->SetLayoutId(GridNumber);
}

void TIotypeListFrm::FillEditor(int id, const QString& name) {
    editId_ = id;
    // The name box's label shows the caption of the kind being edited.
    lblName1->setText((TakeoutShown() ? rbTakeout1 : rbPutin1)->text());
    edtName1->setText(name);
    ShowEditor(edtName1);
}

void TIotypeListFrm::AddClick() {
    CheckRight();
    FillEditor(0, QString());
}

void TIotypeListFrm::EditClick() {
    CheckRight();
    TDocTypeSet* set = ShownSet();
    if (!set->Active() || set->IsEmpty())
        return;
    // The Id is narrowed to int to match editId_.
    FillEditor(int(set->IdFld->AsInteger()), set->NameFld->AsString());
}

bool TIotypeListFrm::OkClick() {
    CheckRight();
    // A name of only spaces is refused, but the stored name is the untrimmed text.
    if (edtName1->text().trimmed().isEmpty()) {
        ShowWarning(QStringLiteral("类型名称必须填写.\t"));
        edtName1->setFocus();
        return false;
    }
    // editId_ is 0 for a new type and the current row's Id for a rename.
    RNamedRow record{editId_, edtName1->text()};
    if (!ShownSet()->Store(record))
        return false;
    ShowList();
    return true;
}

bool TIotypeListFrm::DeleteClick() {
    CheckRight();
    TDocTypeSet* set = ShownSet();
    if (!set->Active() || set->IsEmpty())
        return false;
    // Nothing is removed unless the user confirms the current row's name.
    if (!ConfirmDelete(set->NameFld->AsString()))
        return false;
    return set->RemoveCurrent();
}
