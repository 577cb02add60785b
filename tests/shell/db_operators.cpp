/*
 * Tests operator rights, the operator table, and the login and password-change flows against a
 * fresh test database. The test case seeds two operators: "li" with password "Pw1" and rights
 * ",13,,8,", and "wang" with an empty password and empty rights. Before each test, init gives it a
 * new temporary program folder, clears the application operator and installs the scripted login
 * window; cleanup detaches that window again. The login and password windows are replaced by
 * scripted subclasses that replay queued entries and record how they were called. This lets
 * LoginAtStart, ReLogin and ChangePassword run without a user, while PromptRecorder captures the
 * prompts so their texts can be compared.
 */
#include <QSqlQuery>
#include <QTemporaryDir>
#include <QtTest/QTest>
#include <memory>

#include "data/Abort.h"
#include "data/Operator.h"
#include "data/OperatorSet.h"
#include "shell/Configer.h"
#include "shell/Login.h"
#include "shell/PasswordChange.h"
#include "shell/ProgramFolder.h"
#include "support/TestSupport.h"

namespace {

// Runs sql with the given named parameters and returns the first column of the first row. It
// returns an invalid QVariant when the query yields no rows; the count(*) queries used here always
// yield one row.
QVariant Scalar(const QString& sql, const TDBParameters& params = {}) {
    TDatabase& db = AppDatabase();
    QSqlQuery q = db.NewQuery();
    db.RunQuery(q, sql, params, {}, true);
    return q.next() ? q.value(0) : QVariant();
}

// Counts the rows whose LoginId equals loginId. Tests use it to show that a row was removed (0) or
// kept (1).
int OperatorRows(const QString& loginId) {
    return Scalar(QStringLiteral("select count(*) from operator where LoginId=:LoginId"),
                  {DBParam(QStringLiteral("LoginId"), loginId)})
        .toInt();
}

// A login window that types the scripted name and password and presses OK until the check
// passes, or Cancel when the script runs out.
class ScriptedLogin : public TLoginDialog {
public:
    // Queued name/password pairs, consumed front first. A pair tried in one Execute is gone for
    // the next, so each test must queue every attempt it expects.
    QList<QPair<QString, QString>> Attempts;
    // Counts Execute calls, so a test can tell whether a login went through the window at all.
    int Shown = 0;
    // Tries each queued pair through LoginWith until one succeeds, dropping the pairs that fail.
    // An empty queue answers false, as Cancel would. Example: the queue {("sa","x"),("sa","")}
    // fails on the first pair and returns true on the second, all within one call.
    bool Execute() override {
        ++Shown;
        while (!Attempts.isEmpty()) {
            const auto a = Attempts.takeFirst();
            if (LoginWith(a.first, a.second))
                return true;
        }
        return false;
    }
};

// A password window that hands out scripted current/new password pairs and records the login id it
// was opened for on every call.
class ScriptedPassword : public TPasswordDialog {
public:
    QList<QPair<QString, QString>> Entries;  // current, new; OK for each, then Cancel
    QStringList LoginIds;
    // Records loginId before checking the queue, so a Cancel is recorded too. On OK it writes the
    // pair through both out-pointers, which are dereferenced without a check.
    bool Execute(const QString& loginId, QString* current, QString* newPassword) override {
        LoginIds << loginId;
        if (Entries.isEmpty())
            return false;
        const auto e = Entries.takeFirst();
        *current = e.first;
        *newPassword = e.second;
        return true;
    }
};

// Inserts an operator row directly with bound parameters, without going through TOperatorSet, so
// tests can create accounts with any password and rights text.
void AddOperatorRow(const QString& loginId, const QString& password, const QString& rights) {
    AppDatabase().Execute(
        QStringLiteral("insert into operator(LoginId, [Password], Rights) values (:L, :P, :R)"),
        {DBParam(QStringLiteral("L"), loginId), DBParam(QStringLiteral("P"), password),
         DBParam(QStringLiteral("R"), rights)});
}

}  // namespace

// All slots share one database. Rows added by one test, such as "pw" and "pw2", remain for the
// later ones, so counts are compared against values read at the time and changePasswordRefusals
// deletes "pw2" before re-adding it.
class OperatorsTest : public QObject {
    Q_OBJECT
private slots:
    void initTestCase();
    void cleanupTestCase();
    void init();
    void cleanup();

    void hasRight_data();
    void hasRight();
    void checkRightAbandons_data();
    void checkRightAbandons();
    void requireSuperUser();
    void rightsTableOrderAndText();

    void operatorSetListsAllButSa();
    void addDuplicateUpdateDelete();

    void commandLineLogin_data();
    void commandLineLogin();
    void dialogLogin_data();
    void dialogLogin();
    void newDatabaseLetsSaInWithEmptyPassword();
    void lastLoginName();
    void reLoginCancelledKeepsOperator();
    void changePassword();
    void changePasswordRefusals_data();
    void changePasswordRefusals();

private:
    // Recreated in init so each test has its own program folder, where the last login name is
    // remembered. Replacing the pointer destroys the previous QTemporaryDir, which removes its
    // folder.
    std::unique_ptr<QTemporaryDir> folder_;
    // Installed as the login window by init and detached in cleanup. Init also empties its queue
    // and resets its counter before every test.
    ScriptedLogin login_;
};

void OperatorsTest::initTestCase() {
    QVERIFY(OpenFreshTestDatabase(AppDatabase()));
    AddOperatorRow(QStringLiteral("li"), QStringLiteral("Pw1"), QStringLiteral(",13,,8,"));
    AddOperatorRow(QStringLiteral("wang"), QString(), QString());
}

void OperatorsTest::cleanupTestCase() {
    AppDatabase().SetConnected(false);
}

void OperatorsTest::init() {
    folder_ = std::make_unique<QTemporaryDir>();
    // The remembered login name lives in the program folder, so a fresh folder makes every test
    // start with no name remembered.
    SetProgramFolder(folder_->path());
    // Clears any operator logged in by an earlier test so the login state cannot carry over.
    AppOperator().Clear();
    login_.Attempts.clear();
    login_.Shown = 0;
    SetLoginDialog(&login_);
}

void OperatorsTest::cleanup() {
    // Detaches the window before the test's folder and operator are reset.
    SetLoginDialog(nullptr);
    SetProgramFolder(QString());
    AppOperator().Clear();
}

void OperatorsTest::hasRight_data() {
    QTest::addColumn<QString>("loginId");
    QTest::addColumn<QString>("rights");
    QTest::addColumn<int>("right");
    QTest::addColumn<bool>("has");
    // The cases expect rights text to be a run of numbers, each wrapped in commas, and a right to
    // count only as a whole ",n," entry. So 3 is not found inside ",13,", "13" without commas
    // holds nothing, and 10001 is not found in ",100001,". With empty rights text, "sa" holds
    // every right while "SA" holds none.
    QTest::newRow("3 inside 13 only") << "li"
                                      << ",13," << 3 << false;
    QTest::newRow("3 and 13") << "li"
                              << ",3,,13," << 3 << true;
    QTest::newRow("13 of 3 and 13") << "li"
                                    << ",3,,13," << 13 << true;
    QTest::newRow("without commas") << "li"
                                    << "13" << 13 << false;
    QTest::newRow("100001 is not 10001") << "li"
                                         << ",100001," << 10001 << false;
    QTest::newRow("empty") << "li"
                           << "" << 8 << false;
    QTest::newRow("sa without rights") << "sa"
                                       << "" << 100001 << true;
    QTest::newRow("SA is not sa") << "SA"
                                  << "" << 8 << false;
}

void OperatorsTest::hasRight() {
    QFETCH(QString, loginId);
    QFETCH(QString, rights);
    QFETCH(int, right);
    QFETCH(bool, has);
    // Sets LoginId and Rights directly without loading from the database, so HasRight is judged on
    // the text alone.
    TOperator op;
    op.LoginId = loginId;
    op.Rights = rights;
    QCOMPARE(op.HasRight(right), has);
}

void OperatorsTest::checkRightAbandons_data() {
    QTest::addColumn<QString>("loginId");
    QTest::addColumn<bool>("abortIfDenied");
    QTest::addColumn<int>("right");
    QTest::addColumn<bool>("granted");
    // The rights of "li" come from the seeded ",13,,8,", so 8 is held and 14 is not. "sa" is
    // granted 30 with no rights text.
    QTest::newRow("held") << "li" << true << 8 << true;
    QTest::newRow("refused, abandoned") << "li" << true << 14 << false;
    QTest::newRow("refused, goes on") << "li" << false << 14 << false;
    QTest::newRow("sa") << "sa" << true << 30 << true;
}

void OperatorsTest::checkRightAbandons() {
    QFETCH(QString, loginId);
    QFETCH(bool, abortIfDenied);
    QFETCH(int, right);
    QFETCH(bool, granted);
    PromptRecorder prompts;
    TOperator op;
    op.Load(loginId);
    // The equal LoginId after Load shows that the row was found.
    QCOMPARE(op.LoginId, loginId);
    bool result = false;
    bool abandoned = false;
    // CheckRight throws EAbort on refusal only when abortIfDenied is true, and returns false
    // otherwise. Either way the refusal first shows exactly one Info prompt that contains the
    // right number.
    try {
        result = op.CheckRight(right, abortIfDenied);
    } catch (const EAbort&) {
        abandoned = true;
    }
    QCOMPARE(abandoned, !granted && abortIfDenied);
    QCOMPARE(result, granted);
    if (granted) {
        QVERIFY(prompts.Texts().isEmpty());
    } else {
        QCOMPARE(prompts.Prompts.size(), 1);
        QCOMPARE(prompts.Prompts.first().first, TPromptKind::Info);
        QVERIFY(prompts.Last().contains(
            QStringLiteral("对不起,您没有该功能的操作权限,请与管理员联系(%1).").arg(right)));
    }
}

void OperatorsTest::requireSuperUser() {
    PromptRecorder prompts;
    TOperator op;
    op.Load(QStringLiteral("li"));
    // Any login other than sa is refused with EAbort after a prompt; sa passes without a prompt.
    QVERIFY_THROWS_EXCEPTION(EAbort, op.RequireSuperUser());
    QVERIFY(prompts.Last().contains(QStringLiteral("只有系统用户(sa)才能执行此操作.")));
    prompts.Clear();
    op.Load(QStringLiteral("sa"));
    op.RequireSuperUser();
    QVERIFY(prompts.Texts().isEmpty());
}

void OperatorsTest::rightsTableOrderAndText() {
    int count = 0;
    const TRightEntry* rights = RightsTable(&count);
    // Fixes the table's shape: 37 entries in display order, entry 0 is right 13 and entry 29 is
    // right 100001. The set check below proves that no number appears twice.
    QCOMPARE(count, 37);
    QCOMPARE(QString::fromUtf8(rights[0].Caption), QStringLiteral("仓库设置"));
    QCOMPARE(rights[0].Number, 13);
    QCOMPARE(QString::fromUtf8(rights[27].Caption), QStringLiteral("允许查看库存价格"));
    QCOMPARE(QString::fromUtf8(rights[29].Caption), QStringLiteral("操作员及权限管理"));
    QCOMPARE(rights[29].Number, 100001);
    QCOMPARE(QString::fromUtf8(rights[36].Caption), QStringLiteral("工具菜单设置"));
    QSet<int> numbers;
    for (int i = 0; i < count; ++i)
        numbers.insert(rights[i].Number);
    QCOMPARE(numbers.size(), count);

    // The rights text follows the table's order, whatever order it was read in.
    QList<bool> ticked = TickedRights(QStringLiteral(",14,,13,,3,,100001,"));
    QCOMPARE(ticked.size(), count);
    // Example: the text lists 14, 13, 3 and 100001. The result ",13,,14,,100001," leaves out 3,
    // which has no table entry, and puts 13 before 14 because entry 0 is 13.
    QCOMPARE(BuildRights(ticked), QStringLiteral(",13,,14,,100001,"));
    // With nothing ticked the result is an empty string rather than empty comma pairs.
    QCOMPARE(BuildRights(QList<bool>(count, false)), QString());
}

void OperatorsTest::operatorSetListsAllButSa() {
    TOperatorSet set;
    // Runs before any test adds an operator, so only the two seeded rows exist. sa is left out of
    // both the set and LoginNames.
    QCOMPARE(set.RecordCount(), 2);
    QVERIFY(!set.Locate(QStringLiteral("LoginId"), QStringLiteral("sa")));
    QCOMPARE(set.UserIdField->DisplayLabel, QStringLiteral("登陆名"));
    QCOMPARE(set.RightsField->Kind(), TFieldKind::Memo);
    QStringList names = LoginNames();
    names.sort();
    QCOMPARE(names, (QStringList{QStringLiteral("li"), QStringLiteral("wang")}));
}

void OperatorsTest::addDuplicateUpdateDelete() {
    TOperatorSet set;
    // The password contains a quote to show it is stored and read back unchanged.
    set.AddOperator(QStringLiteral("zhao"), QStringLiteral("p'1"), QStringLiteral(",9,"),
                    QStringLiteral("备注"), QStringLiteral("电话"), QStringLiteral("赵"));
    QCOMPARE(set.RecordCount(), 3);
    QCOMPARE(set.NameField->AsString(), QStringLiteral("赵"));
    TOperator op;
    op.Load(QStringLiteral("zhao"));
    QCOMPARE(op.Password, QStringLiteral("p'1"));
    QCOMPARE(op.Rights, QStringLiteral(",9,"));
    QCOMPARE(op.Note, QStringLiteral("备注"));
    QCOMPARE(op.Contact, QStringLiteral("电话"));

    // A login name that differs from another only by case is refused too.
    const int stored = Scalar(QStringLiteral("select count(*) from operator")).toInt();
    for (const QString& existing : {QStringLiteral("zhao"), QStringLiteral("sa"),
                                    QStringLiteral("ZHAO"), QStringLiteral("Sa")}) {
        // Each refused name raises EDatabaseError and leaves the set at 3 records, the table count
        // unchanged and no transaction open.
        QVERIFY_THROWS_EXCEPTION(EDatabaseError, set.AddOperator(existing, QString(), QString(),
                                                                 QString(), QString(), QString()));
        QCOMPARE(set.RecordCount(), 3);
        QCOMPARE(Scalar(QStringLiteral("select count(*) from operator")).toInt(), stored);
        QVERIFY(!AppDatabase().InTransaction());
    }
    try {
        set.AddOperator(QStringLiteral("Zhao"), QString(), QString(), QString(), QString(),
                        QString());
    } catch (const EDatabaseError& e) {
        // The message names the stored spelling "zhao", not the "Zhao" that was tried.
        QCOMPARE(e.Message(), QStringLiteral("登陆名zhao已经被使用(登陆名不区分大小写)."));
    }
    op.Load(QStringLiteral("sa"));
    // The refused attempts to add "sa" and "Sa" with an empty password left the stored sa row as
    // it was.
    QCOMPARE(op.Password, QString());

    // Rewrites the password, rights and name in place. Locate then shows that the set holds the
    // new rights as well.
    set.UpdateOperator(QStringLiteral("zhao"), QStringLiteral("new"), QStringLiteral(",8,"),
                       QString(), QString(), QStringLiteral("赵二"));
    op.Load(QStringLiteral("zhao"));
    QCOMPARE(op.Password, QStringLiteral("new"));
    QCOMPARE(op.Rights, QStringLiteral(",8,"));
    QCOMPARE(op.Name, QStringLiteral("赵二"));
    QVERIFY(set.Locate(QStringLiteral("LoginId"), QStringLiteral("zhao")));
    QCOMPARE(set.RightsField->AsString(), QStringLiteral(",8,"));

    // Deleting an ordinary operator removes both its row and its record in the set. Deleting "sa"
    // raises nothing and its row stays.
    set.DeleteOperator(QStringLiteral("zhao"));
    QCOMPARE(OperatorRows(QStringLiteral("zhao")), 0);
    QCOMPARE(set.RecordCount(), 2);
    set.DeleteOperator(QStringLiteral("sa"));
    QCOMPARE(OperatorRows(QStringLiteral("sa")), 1);
}

void OperatorsTest::commandLineLogin_data() {
    QTest::addColumn<QStringList>("arguments");
    QTest::addColumn<QString>("loggedIn");  // empty: nobody
    QTest::addColumn<bool>("dialogShown");
    // Only exactly three arguments (login name, password and a third value) are used for the
    // login; any other count opens the window. Login names match without regard to case and the
    // stored spelling is what logs in, while passwords match with case.
    QTest::newRow("right password") << QStringList{"li", "Pw1", "x"} << "li" << false;
    QTest::newRow("password differs in case") << QStringList{"li", "pw1", "x"} << "" << true;
    QTest::newRow("empty password of wang") << QStringList{"wang", "", ""} << "wang" << false;
    QTest::newRow("login name in another case") << QStringList{"LI", "Pw1", "x"} << "li" << false;
    QTest::newRow("SA is sa") << QStringList{"SA", "", "x"} << "sa" << false;
    // In every case that opens the window the queue is empty, so the window cancels and nobody is
    // logged in.
    QTest::newRow("unknown login, empty password") << QStringList{"nobody", "", "x"} << "" << true;
    QTest::newRow("two arguments") << QStringList{"li", "Pw1"} << "" << true;
    QTest::newRow("four arguments") << QStringList{"li", "Pw1", "x", "y"} << "" << true;
    QTest::newRow("none") << QStringList{} << "" << true;
}

void OperatorsTest::commandLineLogin() {
    QFETCH(QStringList, arguments);
    QFETCH(QString, loggedIn);
    QFETCH(bool, dialogShown);
    QCOMPARE(LoginAtStart(arguments), !loggedIn.isEmpty());
    QCOMPARE(AppOperator().LoginId, loggedIn);
    QCOMPARE(login_.Shown, dialogShown ? 1 : 0);
    // The command line does not change the remembered name.
    QCOMPARE(TConfiger::ReadLastLoginId(), QString());
}

void OperatorsTest::dialogLogin_data() {
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("password");
    QTest::addColumn<QString>("loggedIn");  // empty: nobody
    QTest::newRow("right") << "li"
                           << "Pw1"
                           << "li";
    QTest::newRow("wrong") << "li"
                           << "Pw2"
                           << "";
    QTest::newRow("empty for li") << "li"
                                  << ""
                                  << "";
    QTest::newRow("unknown, empty") << "nobody"
                                    << ""
                                    << "";
    QTest::newRow("unknown, any") << "nobody"
                                  << "Pw1"
                                  << "";
    // A name carrying quotes and an or-clause logs nobody in, because it is matched as a plain
    // value.
    QTest::newRow("name with a quote") << "li' or '1'='1"
                                       << ""
                                       << "";
    // Login names compare without case; the stored spelling logs in and is remembered.
    QTest::newRow("name in capitals") << "LI"
                                      << "Pw1"
                                      << "li";
    QTest::newRow("Sa") << "Sa"
                        << ""
                        << "sa";
}

void OperatorsTest::dialogLogin() {
    QFETCH(QString, name);
    QFETCH(QString, password);
    QFETCH(QString, loggedIn);
    // One attempt only. If it fails, the queue is empty and the same Execute answers Cancel, so
    // LoginAtStart returns false.
    login_.Attempts = {{name, password}};
    QCOMPARE(LoginAtStart({}), !loggedIn.isEmpty());
    QCOMPARE(AppOperator().LoginId, loggedIn);
    // The remembered name is the stored spelling that logged in. It stays empty after a failure,
    // since each test starts from a fresh folder.
    QCOMPARE(TConfiger::ReadLastLoginId(), loggedIn);
}

void OperatorsTest::newDatabaseLetsSaInWithEmptyPassword() {
    // The first pair fails on the password and the second succeeds within the same window. The
    // fresh database's sa has an empty password and holds right 100001.
    login_.Attempts = {{QStringLiteral("sa"), QStringLiteral("x")},
                       {QStringLiteral("sa"), QString()}};
    QVERIFY(LoginAtStart({}));
    QCOMPARE(AppOperator().LoginId, QStringLiteral("sa"));
    QVERIFY(AppOperator().HasRight(100001));
    AppOperator().Clear();
    // The command-line path logs sa in with an empty password as well.
    QVERIFY(LoginAtStart({QStringLiteral("sa"), QString(), QString()}));
    QCOMPARE(AppOperator().LoginId, QStringLiteral("sa"));
}

void OperatorsTest::lastLoginName() {
    // With no name remembered, the initial name offered is sa.
    QCOMPARE(InitialLoginName(), QStringLiteral("sa"));
    QVERIFY(LoginWith(QStringLiteral("wang"), QString()));
    QCOMPARE(InitialLoginName(), QStringLiteral("wang"));
    // A failed attempt leaves the remembered name and the operator alone.
    QVERIFY(!LoginWith(QStringLiteral("li"), QStringLiteral("bad")));
    QCOMPARE(InitialLoginName(), QStringLiteral("wang"));
    QCOMPARE(AppOperator().LoginId, QStringLiteral("wang"));
}

void OperatorsTest::reLoginCancelledKeepsOperator() {
    // A failed re-login keeps the current operator, rights included; a successful one replaces it.
    QVERIFY(LoginWith(QStringLiteral("li"), QStringLiteral("Pw1")));
    login_.Attempts = {{QStringLiteral("wang"), QStringLiteral("wrong")}};
    QVERIFY(!ReLogin());
    QCOMPARE(AppOperator().LoginId, QStringLiteral("li"));
    QCOMPARE(AppOperator().Rights, QStringLiteral(",13,,8,"));
    login_.Attempts = {{QStringLiteral("wang"), QString()}};
    QVERIFY(ReLogin());
    QCOMPARE(AppOperator().LoginId, QStringLiteral("wang"));
}

void OperatorsTest::changePassword() {
    // A separate account, so changing its password cannot disturb the seeded ones; "li" is checked
    // at the end to show it was untouched.
    AddOperatorRow(QStringLiteral("pw"), QStringLiteral("old"), QString());
    QVERIFY(LoginWith(QStringLiteral("pw"), QStringLiteral("old")));
    PromptRecorder prompts;

    ScriptedPassword cancel;
    // An empty script cancels at once: false, with no prompt shown.
    QVERIFY(!ChangePassword(cancel));
    QVERIFY(prompts.Texts().isEmpty());

    ScriptedPassword dialog;
    // The first entry gives the current password in the wrong case and is refused with a prompt,
    // which reopens the window. The second entry succeeds, so the window opens twice, both times
    // for "pw".
    dialog.Entries = {{QStringLiteral("OLD"), QStringLiteral("n1")},
                      {QStringLiteral("old"), QStringLiteral("n2")}};
    QVERIFY(ChangePassword(dialog));
    QCOMPARE(dialog.LoginIds, (QStringList{QStringLiteral("pw"), QStringLiteral("pw")}));
    QCOMPARE(prompts.Texts().size(), 2);
    QVERIFY(prompts.Texts()[0].contains(QStringLiteral("当前密码验证失败,请确认并重新输入.")));
    QVERIFY(prompts.Texts()[1].contains(QStringLiteral("密码更改成功! 下次登陆时请使用新密码.")));
    // Both the logged-in operator and the stored row carry the new password.
    QCOMPARE(AppOperator().Password, QStringLiteral("n2"));
    TOperator stored;
    stored.Load(QStringLiteral("pw"));
    QCOMPARE(stored.Password, QStringLiteral("n2"));
    QCOMPARE(OperatorRows(QStringLiteral("li")), 1);
    TOperator li;
    li.Load(QStringLiteral("li"));
    QCOMPARE(li.Password, QStringLiteral("Pw1"));
}

void OperatorsTest::changePasswordRefusals_data() {
    QTest::addColumn<QString>("newPassword");
    QTest::addColumn<bool>("rowDeleted");  // by another workstation, before OK
    QTest::addColumn<QString>("message");  // the one message shown
    QTest::addColumn<bool>("changed");
    // The limits checked: 50 characters are accepted and 51 refused. Characters outside GBK are
    // refused and listed in the message. A row deleted after login makes the change fail with a
    // message naming the operator.
    QTest::newRow("as long as the column") << QString(50, QLatin1Char('x')) << false
                                           << "密码更改成功! 下次登陆时请使用新密码." << true;
    QTest::newRow("longer than the column")
        << QString(51, QLatin1Char('x')) << false << "密码不能超过50个字符." << false;
    QTest::newRow("outside GBK") << QStringLiteral("한ä密한😀") << false
                                 << QStringLiteral("密码中不能使用这些字符: 한ä😀") << false;
    QTest::newRow("operator deleted meanwhile")
        << "n1" << true << "密码没有更改: 操作员pw2已经不存在." << false;
}

void OperatorsTest::changePasswordRefusals() {
    QFETCH(QString, newPassword);
    QFETCH(bool, rowDeleted);
    QFETCH(QString, message);
    QFETCH(bool, changed);
    // Removes any "pw2" left by an earlier data row, so each row starts from one fresh account
    // with password "old".
    AppDatabase().Execute(QStringLiteral("delete from operator where LoginId='pw2'"));
    AddOperatorRow(QStringLiteral("pw2"), QStringLiteral("old"), QString());
    QVERIFY(LoginWith(QStringLiteral("pw2"), QStringLiteral("old")));
    // Deletes the row after login, as another workstation could, before the window is answered.
    if (rowDeleted)
        AppDatabase().Execute(QStringLiteral("delete from operator where LoginId='pw2'"));
    PromptRecorder prompts;
    ScriptedPassword dialog;  // a refused password opens the window again: Cancel then
    dialog.Entries = {{QStringLiteral("old"), newPassword}};
    QCOMPARE(ChangePassword(dialog), changed);
    QCOMPARE(prompts.Texts().size(), 1);
    QVERIFY2(prompts.Last().contains(message), qPrintable(prompts.Last()));
    QCOMPARE(AppOperator().Password, changed ? newPassword : QStringLiteral("old"));
    TOperator stored;
    stored.Load(QStringLiteral("pw2"));
    // When the row was deleted, Load finds nothing and Password stays empty. Otherwise it holds
    // the new password on success or "old" on refusal.
    QCOMPARE(stored.Password, rowDeleted ? QString() : changed ? newPassword : "old");
}

LUMORA_TEST_MAIN(OperatorsTest)
#include "db_operators.moc"
