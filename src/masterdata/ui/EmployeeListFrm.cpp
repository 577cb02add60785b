/*
 * Shows the employee list on TInlineListFrm. The constructor adds the edit panel's controls in
 * order, including an editable combo box for sex, and then calls FinishFields with edtName1 as the
 * required box. FillFields and ReadFields copy a record into the controls and back when the base
 * opens the panel and when "确定" stores the record.
 */
#include "masterdata/ui/EmployeeListFrm.h"

#include <QLineEdit>

#include "shell/ui/OneWindow.h"
#include "widgets/ui/qzComboBox.h"
#include "widgets/ui/qzDBGrid.h"

TEmployeeListFrm::TEmployeeListFrm(QWidget* parent, TDatabase* database)
    : TInlineListFrm(parent, database,
                     {"EmployeeListFrm", QStringLiteral("职员"), QSize(660, 460), GridNumber, Right,
                      "grdEmployee1", TImportKind::Employee}) {
    grdEmployee1 = grid_;
    edtName1 = AddEditBox(QStringLiteral("姓名"), "edtName1", 30);
    // Offers the two words but keeps whatever an import stored.
    cbSex1 = new TqzComboBox;
    cbSex1->setObjectName(QStringLiteral("cbSex1"));
    cbSex1->setEditable(true);
    cbSex1->addItems({QStringLiteral("男"), QStringLiteral("女")});
    // The typed sex text is limited to two characters.
    cbSex1->lineEdit()->setMaxLength(2);
    // The combo box is sized for four characters and kept at a fixed size.
    cbSex1->setMinimumContentsLength(4);
    cbSex1->setSizeAdjustPolicy(QComboBox::AdjustToMinimumContentsLengthWithIcon);
    cbSex1->setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
    AddEditRow(QStringLiteral("性别"), cbSex1);
    edtTel1 = AddEditBox(QStringLiteral("联系电话"), "edtTel1", 30);
    edtAddr1 = AddEditBox(QStringLiteral("联系地址"), "edtAddr1", 50);
    edtNote1 = AddEditBox(QStringLiteral("备注"), "edtNote1", 32767);
    // Without the warning flag, an empty name is reported as information.
    FinishFields(edtName1, QStringLiteral("姓名"));
}

TEmployeeListFrm* TEmployeeListFrm::ShowWindow(QWidget* parent) {
    return ShowOneWindow<TEmployeeListFrm>(parent);
}

void TEmployeeListFrm::FillFields(const REmployee& record) {
    edtName1->setText(record.Name);
    // findText gives -1 for a value that is not in the list, which clears the selection.
    // setEditText then shows the stored text as it is, so an imported value outside the two words
    // survives.
    cbSex1->setCurrentIndex(cbSex1->findText(record.Sex));
    cbSex1->setEditText(record.Sex);
    edtTel1->setText(record.Tel);
    edtAddr1->setText(record.Addr);
    edtNote1->setText(record.Note);
}

void TEmployeeListFrm::ReadFields(REmployee& record) const {
    record.Name = edtName1->text();
    // Because the combo box is editable, currentText returns whatever is typed, not only a list
    // item.
    record.Sex = cbSex1->currentText();
    record.Tel = edtTel1->text();
    record.Addr = edtAddr1->text();
    record.Note = edtNote1->text();
}
