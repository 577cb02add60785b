/*
 * Shows the department list on TInlineListFrm. The constructor passes the window's traits, then
 * adds the edit boxes in panel order and ends with FinishFields, which makes edtName1 the required
 * box. The base calls FillFields when "添加" or "修改" opens the panel and ReadFields when "确定" stores
 * the record.
 */
#include "masterdata/ui/DeptListFrm.h"

#include "shell/ui/OneWindow.h"
#include "widgets/ui/qzDBGrid.h"
#include "widgets/ui/qzMemo.h"

TDeptListFrm::TDeptListFrm(QWidget* parent, TDatabase* database)
    : TInlineListFrm(parent, database,
                     {"DeptListFrm", QStringLiteral("部门或外加工户"), QSize(660, 460), GridNumber,
                      Right, "grdDept1", TImportKind::Dept}) {
    // grid_ was created by BuildList in the base constructor.
    grdDept1 = grid_;
    edtName1 = AddEditBox(QStringLiteral("名称"), "edtName1", 50);
    edtManager1 = AddEditBox(QStringLiteral("联系人"), "edtManager1", 30);
    edtTel1 = AddEditBox(QStringLiteral("电话"), "edtTel1", 50);
    edtFax1 = AddEditBox(QStringLiteral("传真"), "edtFax1", 50);
    edtAddress1 = AddEditBox(QStringLiteral("地址"), "edtAddress1", 50);
    memDescribe1 = new TqzMemo;
    memDescribe1->setObjectName(QStringLiteral("memDescribe1"));
    // The memo is five text lines high plus 12 pixels.
    memDescribe1->setFixedHeight(memDescribe1->fontMetrics().lineSpacing() * 5 + 12);
    AddEditRow(QStringLiteral("描述"), memDescribe1);
    // true makes an empty name raise a warning rather than an information message.
    FinishFields(edtName1, QStringLiteral("名称"), true);
}

TDeptListFrm* TDeptListFrm::ShowWindow(QWidget* parent) {
    return ShowOneWindow<TDeptListFrm>(parent);
}

void TDeptListFrm::FillFields(const RDept& record) {
    edtName1->setText(record.Name);
    edtManager1->setText(record.Manager);
    edtTel1->setText(record.Tel);
    edtFax1->setText(record.Fax);
    edtAddress1->setText(record.Address);
    memDescribe1->setPlainText(record.Describe);
}

// The Id is not set here; OkClick puts the edited Id into the record before calling this.
void TDeptListFrm::ReadFields(RDept& record) const {
    record.Name = edtName1->text();
    record.Manager = edtManager1->text();
    record.Tel = edtTel1->text();
    record.Fax = edtFax1->text();
    record.Address = edtAddress1->text();
    record.Describe = memDescribe1->toPlainText();
}
