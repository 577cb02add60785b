/*
 * Lets the operator held by AppOperator change their password through a dialog shown in a loop. A
 * wrong current password or a refused new one shows a message and reopens the window. Only a
 * password that was actually stored updates the operator kept in memory.
 */
#include "shell/PasswordChange.h"

#include "data/Operator.h"
#include "data/Prompt.h"

bool ChangePassword(TPasswordDialog& dialog) {
    TOperator& op = AppOperator();
    for (;;) {
        QString current;
        QString newPassword;
        if (!dialog.Execute(op.LoginId, &current, &newPassword))
            return false;
        if (current != op.Password) {
            ShowInfo(QStringLiteral("当前密码验证失败,请确认并重新输入."));
            continue;
        }
        const QString refusal = TOperator::PasswordRefusal(newPassword);
        if (!refusal.isEmpty()) {
            ShowInfo(refusal);
            continue;
        }
        if (!op.SetPassword(newPassword)) {
            ShowInfo(QStringLiteral("密码没有更改: 操作员%1已经不存在.").arg(op.LoginId));
            return false;
        }
        op.Password = newPassword;
        ShowInfo(QStringLiteral("密码更改成功! 下次登陆时请使用新密码."));
        return true;
    }
}
