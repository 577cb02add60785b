#include "masterdata/ui/HouseListFrm.h"

#include "masterdata/HouseSet.h"
#include "shell/ui/OneWindow.h"
#include "widgets/ui/qzDBGrid.h"
#include "widgets/ui/qzEdit.h"

THouseListFrm::THouseListFrm(QWidget* parent, TDatabase* database)
    : TRefListFrm(parent, database,
                  {"HouseListFrm", QStringLiteral("仓库设置"), QSize(660, 460), GridNumber, Right,
                   "grdHouse1", TImportKind::House}) {
    set_ = new THouseSet(database, this);
    set_->Open();
    grdHouse1 = BuildList(set_);
    edtName1 = AddEditBox(QStringLiteral("名称"), "edtName1", 20);
    edtMgr1 = AddEditBox(QStringLiteral("负责人"), "edtMgr1", 30);
    edtTel1 = AddEditBox(QStringLiteral("电话"), "edtTel1", 50);
    edtNote1 = AddEditBox(QStringLiteral("备注"), "edtNote1", 50);
    FinishEditPanel([this] { OkClick(); });
}

THouseListFrm* THouseListFrm::ShowWindow(QWidget* parent) {
    return ShowOneWindow<THouseListFrm>(parent);
}

void THouseListFrm::FillEditor(const RHouse& record) {
    editId_ = record.Id;
    edtName1->setText(record.Name);
    edtMgr1->setText(record.Mgr);
    edtTel1->setText(record.Tel);
    edtNote1->setText(record.Note);
    ShowEditor(edtName1);
}

void THouseListFrm::AddClick() {
    CheckRight();
    FillEditor(RHouse());
}

void THouseListFrm::EditClick() {
    CheckRight();
    if (!set_->Active() || set_->IsEmpty())
        return;
    RHouse record;
    set_->GetRecord(record);
    FillEditor(record);
}

bool THouseListFrm::OkClick() {
    CheckRight();
    if (!RequireText(edtName1, QStringLiteral("名称")))
        return false;
    RHouse record;
    record.Id = editId_;
    record.Name = edtName1->text();
    record.Mgr = edtMgr1->text();
    record.Tel = edtTel1->text();
    record.Note = edtNote1->text();
    if (!THouseSet::Save(record, Db()))
        return false;
    set_->PutRecord(record);
    ShowList();
    return true;
}

bool THouseListFrm::DeleteClick() {
    CheckRight();
    if (!set_->Active() || set_->IsEmpty())
        return false;
    RHouse record;
    set_->GetRecord(record);
    return RemoveCurrent(*set_, record.Name,
                         [this, &record] { return THouseSet::Remove(record.Id, Db()); });
}
