/*
 * Logs the operator in, either from the command line or through the login dialog set with
 * SetLoginDialog, and records the last login name in cfg.ini.
 */
#include "shell/Login.h"

#include "data/Operator.h"
#include "data/OperatorSet.h"
#include "shell/Configer.h"

namespace {

TLoginDialog* loginDialog = nullptr;

bool RunLoginDialog() {
    // When no dialog has been set, every dialog login fails.
    return loginDialog && loginDialog->Execute();
}

}  // namespace

void SetLoginDialog(TLoginDialog* dialog) {
    loginDialog = dialog;
}

bool LoginAtStart(const QStringList& arguments) {
    // Only the first two arguments, the login name and the password, are read here.
    if (arguments.size() == 3) {
        TOperator& op = AppOperator();
        op.Load(arguments[0]);
        if (op.CheckPassword(arguments[1]))
            return true;
        // Nobody is logged in until a check passes.
        op.Clear();
    }
    return RunLoginDialog();
}

bool ReLogin() {
    return RunLoginDialog();
}

bool LoginWith(const QString& loginId, const QString& password) {
    TOperator candidate;
    candidate.Load(loginId);
    // The check runs on a separate operator, so a failed try leaves the logged-in operator
    // unchanged.
    if (!candidate.CheckPassword(password))
        return false;
    AppOperator().Load(candidate.LoginId);
    TConfiger::WriteLastLoginId(candidate.LoginId);
    return true;
}

QString InitialLoginName() {
    const QString last = TConfiger::ReadLastLoginId();
    return last.isEmpty() ? QStringLiteral("sa") : last;
}

QStringList LoginNames() {
    TOperatorSet operators;
    QStringList names;
    for (int i = 0; i < operators.RecordCount(); ++i)
        names << operators.UserIdField->StringAt(i);
    return names;
}
