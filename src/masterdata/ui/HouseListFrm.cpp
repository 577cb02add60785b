/*
 * Shows the warehouse list on TInlineListFrm. The constructor adds the name, manager, telephone
 * and note boxes and names edtName1 as the required box. FillFields and ReadFields copy an RHouse
 * to and from those boxes for the base's add, edit and store steps.
 */
#include "masterdata/ui/HouseListFrm.h"

#include "shell/ui/OneWindow.h"

THouseListFrm::THouseListFrm(QWidget* parent, TDatabase* database)
    : TInlineListFrm(parent, database,
                     {"HouseListFrm", QStringLiteral("仓库设置"), QSize(660, 460), GridNumber,
                      Right, "grdHouse1", TImportKind::House}) {
    grdHouse1 = grid_;
    edtName1 = AddEditBox(QStringLiteral("名称"), "edtName1", 20);
    edtMgr1 = AddEditBox(QStringLiteral("负责人"), "edtMgr1", 30);
    edtTel1 = AddEditBox(QStringLiteral("电话"), "edtTel1", 50);
    edtNote1 = AddEditBox(QStringLiteral("备注"), "edtNote1", 50);
    // An empty name is reported as information, not as a warning.
    FinishFields(edtName1, QStringLiteral("名称"));
}

THouseListFrm* THouseListFrm::ShowWindow(QWidget* parent) {
    return ShowOneWindow<THouseListFrm>(parent);
}

void THouseListFrm::FillFields(const RHouse& record) {
    edtName1->setText(record.Name);
    edtMgr1->setText(record.Mgr);
    edtTel1->setText(record.Tel);
    edtNote1->setText(record.Note);
}

// The Id comes from the base's edited Id, not from these boxes.
void THouseListFrm::ReadFields(RHouse& record) const {
    record.Name = edtName1->text();
    record.Mgr = edtMgr1->text();
    record.Tel = edtTel1->text();
    record.Note = edtNote1->text();
}
