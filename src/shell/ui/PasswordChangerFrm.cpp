/*
 * A dialog that shows the login name read-only above three masked password boxes. Execute fills in
 * the name and runs the dialog modally; on OK it returns the current and new passwords through its
 * two pointers. CloseQuery keeps an accepted dialog open until the new password and its
 * confirmation match. ChangeMyPassword builds the dialog and passes it to ChangePassword.
 */
#include "shell/ui/PasswordChangerFrm.h"

#include <QFormLayout>
#include <QLineEdit>

#include "data/Operator.h"
#include "data/Prompt.h"
#include "widgets/ui/qzEdit.h"

namespace {

QLineEdit* PasswordBox(const QString& name, QWidget* parent) {
    auto* edit = new TqzEdit(parent);
    edit->setObjectName(name);
    edit->setEchoMode(QLineEdit::Password);
    edit->setStyleSheet(QStringLiteral("lineedit-password-character: 42;"));
    // Each password box accepts at most TOperator::PasswordLength characters.
    edit->setMaxLength(TOperator::PasswordLength);
    return edit;
}

}  // namespace

TPasswordChangerFrm::TPasswordChangerFrm(QWidget* parent) : TADlgFrm(parent) {
    setObjectName(QStringLiteral("PasswordChangerFrm"));
    setWindowTitle(QStringLiteral("更改密码"));
    auto* form = new QFormLayout(ClientArea());
    form->setContentsMargins(24, 16, 24, 8);
    edtUser1 = new QLineEdit(ClientArea());
    edtUser1->setObjectName(QStringLiteral("edtUser1"));
    edtUser1->setReadOnly(true);
    // With NoFocus set, Tab skips the name box.
    edtUser1->setFocusPolicy(Qt::NoFocus);
    QPalette readOnly = edtUser1->palette();  // not a box to type in
    // The base colour is set to the window colour so the read-only box looks like part of the
    // background.
    readOnly.setColor(QPalette::Base, readOnly.color(QPalette::Window));
    edtUser1->setPalette(readOnly);
    edtOld1 = PasswordBox(QStringLiteral("edtOld1"), ClientArea());
    edtNew1 = PasswordBox(QStringLiteral("edtNew1"), ClientArea());
    edtConfirm1 = PasswordBox(QStringLiteral("edtConfirm1"), ClientArea());
    form->addRow(QStringLiteral("当前用户"), edtUser1);
    form->addRow(QStringLiteral("当前密码"), edtOld1);
    form->addRow(QStringLiteral("新密码"), edtNew1);
    form->addRow(QStringLiteral("新密码验证"), edtConfirm1);
    setMinimumWidth(320);
}

bool TPasswordChangerFrm::NewPasswordsAgree() {
    if (edtNew1->text() == edtConfirm1->text())
        return true;
    ShowInfo(QStringLiteral("两次输入的新密码不一样,请确认并重新输入."));
    // Both new-password boxes are cleared so the user retypes the pair; the current password is
    // kept.
    edtNew1->clear();
    edtConfirm1->clear();
    edtNew1->setFocus();
    return false;
}

bool TPasswordChangerFrm::CloseQuery() {
    // Cancel always closes; OK closes only once the two new passwords match.
    return result() != QDialog::Accepted || NewPasswordsAgree();
}

bool TPasswordChangerFrm::Execute(const QString& loginId, QString* current, QString* newPassword) {
    edtUser1->setText(loginId);
    if (exec() != QDialog::Accepted)
        return false;
    *current = edtOld1->text();
    *newPassword = edtNew1->text();
    return true;
}

bool ChangeMyPassword(QWidget* parent) {
    TPasswordChangerFrm frm(parent);
    // The dialog lives on the stack for the whole ChangePassword call.
    return ChangePassword(frm);
}
