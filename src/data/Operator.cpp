/*
 * Loads, checks and updates the logged-in operator. Load fills the fields from the operator table,
 * matching the login name without case. The right checks look for the entry ",n," in the rights
 * text, and the password helpers either store a new password or say why it cannot be stored.
 */
#include "data/Operator.h"

#include "data/Abort.h"
#include "data/Database.h"
#include "data/Gbk.h"
#include "data/Prompt.h"
#include "data/QuerySet.h"

void TOperator::Load(const QString& loginId) {
    TRecordSet& rs = AppRecordSet();
    // Login names compare without case; the operator's own spelling is what is kept. Of two
    // rows that differ only by case (a database of an earlier build) the exact one is taken.
    const int rows =
        rs.OpenSql(QStringLiteral("select LoginId,Password,Name,Contact,[Note],Rights "
                                  "from operator where lower(LoginId)=lower(:LoginId)"),
                   {DBParam(QStringLiteral("LoginId"), loginId)});
    // With several case variants, Locate picks the exact spelling; when it finds none, the fields
    // are cleared as if no row came back.
    if (rows == 1 || (rows > 1 && rs.Locate(QStringLiteral("LoginId"), loginId))) {
        LoginId = rs.FieldByName(QStringLiteral("LoginId"))->AsString();
        Password = rs.FieldByName(QStringLiteral("Password"))->AsString();
        Name = rs.FieldByName(QStringLiteral("Name"))->AsString();
        Contact = rs.FieldByName(QStringLiteral("Contact"))->AsString();
        Note = rs.FieldByName(QStringLiteral("Note"))->AsString();
        Rights = rs.FieldByName(QStringLiteral("Rights"))->AsString();
    } else {
        Clear();
    }
    // Closed on both paths, so the shared record set is not left open on the operator table.
    rs.Close();
}

void TOperator::Clear() {
    LoginId.clear();
    Password.clear();
    Name.clear();
    Contact.clear();
    Note.clear();
    Rights.clear();
}

bool TOperator::CheckPassword(const QString& text) const {
    // An empty LoginId, after Clear or a failed Load, never passes, not even with an empty
    // password.
    return !LoginId.isEmpty() && Password == text;
}

QString TOperator::RightEntry(int right) {
    // Right 13 gives ",13,"; the commas on both sides keep right 3 from matching inside ",13,".
    return QStringLiteral(",%1,").arg(right);
}

bool TOperator::HasRight(int right) const {
    // sa passes every check whatever its rights text holds.
    return IsSuperUser() || Rights.contains(RightEntry(right));
}

bool TOperator::CheckRight(int right, bool abortIfDenied) const {
    if (HasRight(right)) {
        return true;
    }
    ShowInfo(QStringLiteral("对不起,您没有该功能的操作权限,请与管理员联系(%1).").arg(right));
    if (abortIfDenied) {
        throw EAbort();
    }
    return false;
}

void TOperator::RequireSuperUser() const {
    if (!IsSuperUser()) {
        ShowInfo(QStringLiteral("只有系统用户(sa)才能执行此操作."));
        throw EAbort();
    }
}

bool TOperator::SetPassword(const QString& text) const {
    // Matches the LoginId exactly as Load kept it.
    return AppDatabase().ExecSql(
               QStringLiteral("update operator set [Password]=:Password where LoginId=:LoginId"),
               {DBParam(QStringLiteral("Password"), text),
                DBParam(QStringLiteral("LoginId"), LoginId)}) == 1;
}

QString TOperator::PasswordRefusal(const QString& password) {
    // The length is counted in QString units against 50, so a 51-character password is refused
    // before its characters are checked.
    if (password.size() > PasswordLength)
        return QStringLiteral("密码不能超过%1个字符.").arg(PasswordLength);
    const QString missing = NonGbkCharacters(password);
    if (!missing.isEmpty())
        return QStringLiteral("密码中不能使用这些字符: %1").arg(missing);
    return {};
}

TOperator& AppOperator() {
    // A function-local static, made on the first call and shared by every caller.
    static TOperator op;
    return op;
}
