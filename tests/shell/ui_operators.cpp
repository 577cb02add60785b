/*
 * Drives the operator list window and the operator editor against a fresh test database that gets
 * one extra operator, li. Helpers read single values back from the operator table, collect list
 * texts in sorted order and tick rights by number. The tests check the editor's refusals on OK,
 * how it turns ticked rights into text, the list window's buttons, its insert, update and delete
 * paths, and its refusal to open without its right. All tests share one database, so the rows one
 * test leaves are where the next one starts.
 */
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QSqlQuery>
#include <QtTest/QTest>

#include "data/Abort.h"
#include "data/Operator.h"
#include "data/OperatorSet.h"
#include "shell/ui/OperatorEditorFrm.h"
#include "shell/ui/OperatorsFrm.h"
#include "support/UiTestMain.h"

namespace {

// Binds loginId to the :L placeholder and returns the first column of the first row, or an invalid
// QVariant when no row matches.
QVariant Scalar(const QString& sql, const QString& loginId) {
    TDatabase& db = AppDatabase();
    QSqlQuery q = db.NewQuery();
    db.RunQuery(q, sql, {DBParam(QStringLiteral("L"), loginId)}, {}, true);
    return q.next() ? q.value(0) : QVariant();
}

// Sorted, so that comparisons do not depend on the order in which the window lists its rows.
QStringList Items(const QListWidget* list) {
    QStringList names;
    for (int i = 0; i < list->count(); ++i)
        names << list->item(i)->text();
    names.sort();
    return names;
}

// Matches items by the right number kept in Qt::UserRole. It only checks items and never unchecks
// them, so a right ticked twice stays ticked.
void Tick(QListWidget* rights, int number) {
    for (int i = 0; i < rights->count(); ++i)
        if (rights->item(i)->data(Qt::UserRole).toInt() == number)
            rights->item(i)->setCheckState(Qt::Checked);
}

}  // namespace

class OperatorWindowsTest : public QObject {
    Q_OBJECT
private slots:
    void initTestCase();
    void editorRefusesOk_data();
    void editorRefusesOk();
    void editorFillAndRights();
    void listAndButtons();
    void addDuplicateChangeDelete();
    void windowNeedsItsRight();
};

void OperatorWindowsTest::initTestCase() {
    QVERIFY(OpenFreshTestDatabase(AppDatabase()));
    // Rights are stored as text with each number wrapped in its own pair of commas, so ",8,,13,"
    // holds rights 8 and 13.
    AppDatabase().Execute(QStringLiteral(
        "insert into operator(LoginId, [Password], Rights) values ('li', 'Pw1', ',8,,13,')"));
}

void OperatorWindowsTest::editorRefusesOk_data() {
    QTest::addColumn<QString>("loginId");
    QTest::addColumn<QString>("password1");
    QTest::addColumn<QString>("password2");
    QTest::addColumn<QString>("message");  // empty: OK closes
    QTest::addColumn<QString>("focus");
    // Only rows with a message expect the editor to stay open; the focus column names the widget
    // that must then hold focus.
    QTest::newRow("no login name") << ""
                                   << "a"
                                   << "a"
                                   << "必须填写登陆名."
                                   << "edtLoginId1";
    QTest::newRow("passwords differ") << "zhao"
                                      << "a"
                                      << "b"
                                      << "两次输入的密码不一样,请重新输入."
                                      << "edtPassword1";
    QTest::newRow("passwords differ in case") << "zhao"
                                              << "a"
                                              << "A"
                                              << "两次输入的密码不一样,请重新输入."
                                              << "edtPassword1";
    // Empty passwords are accepted as long as both boxes match.
    QTest::newRow("both empty") << "zhao"
                                << ""
                                << ""
                                << ""
                                << "";
    QTest::newRow("fine") << "zhao"
                          << "a"
                          << "a"
                          << ""
                          << "";
}

void OperatorWindowsTest::editorRefusesOk() {
    QFETCH(QString, loginId);
    QFETCH(QString, password1);
    QFETCH(QString, password2);
    QFETCH(QString, message);
    QFETCH(QString, focus);
    PromptRecorder prompts;
    TOperatorEditorFrm editor;
    editor.Clear();
    editor.show();
    editor.edtLoginId1->setText(loginId);
    editor.edtPassword1->setText(password1);
    editor.edtPassword2->setText(password2);
    // Focus is moved away first, so the focus check below shows that the editor itself moved it.
    editor.edtName1->setFocus();
    editor.OkButton()->click();
    QCOMPARE(editor.isVisible(), !message.isEmpty());
    if (message.isEmpty()) {
        QVERIFY(prompts.Texts().isEmpty());
        return;
    }
    QVERIFY(prompts.Last().contains(message));
    QCOMPARE(editor.focusWidget()->objectName(), focus);
    // On a password mismatch both password boxes are emptied while the login name stays.
    if (focus == QLatin1String("edtPassword1")) {
        QCOMPARE(editor.edtPassword1->text(), QString());
        QCOMPARE(editor.edtPassword2->text(), QString());
        QCOMPARE(editor.edtLoginId1->text(), loginId);
    }
}

void OperatorWindowsTest::editorFillAndRights() {
    TOperatorEditorFrm editor;
    int count = 0;
    // RightsTable reports how many rights there are, and the editor lists one item for each.
    RightsTable(&count);
    QCOMPARE(editor.lstRights1->count(), count);
    editor.Fill(QStringLiteral("li"), QStringLiteral("Pw1"), QStringLiteral("李"), QString(),
                QString(), QStringLiteral(",13,,3,"));
    // After Fill the login name can't be edited, and the second password box gets the stored
    // password as well.
    QVERIFY(!editor.edtLoginId1->isEnabled());
    QCOMPARE(editor.edtPassword2->text(), QStringLiteral("Pw1"));
    // Right 3 has no item in the list, so it is dropped and only ",13," comes back.
    QCOMPARE(editor.RightsText(), QStringLiteral(",13,"));
    // Double-clicking a right toggles it.
    QListWidgetItem* print = editor.lstRights1->item(30);
    QCOMPARE(print->text(), QStringLiteral("打印"));
    emit editor.lstRights1->itemDoubleClicked(print);
    // Item 30 carries right 10002, which is appended after 13.
    QCOMPARE(editor.RightsText(), QStringLiteral(",13,,10002,"));
    emit editor.lstRights1->itemDoubleClicked(print);
    QCOMPARE(editor.RightsText(), QStringLiteral(",13,"));
    // Clear re-enables the login name and empties the rights and passwords.
    editor.Clear();
    QVERIFY(editor.edtLoginId1->isEnabled());
    QCOMPARE(editor.RightsText(), QString());
    QCOMPARE(editor.edtPassword1->text(), QString());
}

void OperatorWindowsTest::listAndButtons() {
    TOperatorsFrm frm;
    QCOMPARE(frm.objectName(), QStringLiteral("OperatorsFrm"));
    // The table also holds sa, as the end of addDuplicateChangeDelete checks, yet the window lists
    // only li and cannot select sa.
    QCOMPARE(Items(frm.lvUsers1), QStringList{QStringLiteral("li")});
    // Property and Delete stay disabled until a row is selected.
    QVERIFY(!frm.btnProperty1->isEnabled());
    QVERIFY(!frm.btnDelete1->isEnabled());
    QVERIFY(frm.Select(QStringLiteral("li")));
    QVERIFY(frm.btnProperty1->isEnabled());
    QVERIFY(frm.btnDelete1->isEnabled());
    QVERIFY(!frm.Select(QStringLiteral("sa")));
}

void OperatorWindowsTest::addDuplicateChangeDelete() {
    PromptRecorder prompts;
    TOperatorsFrm frm;
    TOperatorEditorFrm& e = *frm.Editor();

    e.Clear();
    e.edtLoginId1->setText(QStringLiteral("zhao"));
    e.edtName1->setText(QStringLiteral("赵"));
    e.edtPassword1->setText(QStringLiteral("p"));
    e.edtPassword2->setText(QStringLiteral("p"));
    // The rights are ticked as 14 then 13 but stored as ",13,,14,", so the rights text does not
    // follow the order of ticking.
    Tick(e.lstRights1, 14);
    Tick(e.lstRights1, 13);
    QVERIFY(frm.StoreNew());
    QCOMPARE(Items(frm.lvUsers1), (QStringList{QStringLiteral("li"), QStringLiteral("zhao")}));
    QCOMPARE(
        Scalar(QStringLiteral("select Rights from operator where LoginId=:L"), "zhao").toString(),
        QStringLiteral(",13,,14,"));
    // A successful store raises no prompt.
    QVERIFY(prompts.Texts().isEmpty());

    // The same name again: the database refuses, the message is shown, the editor keeps its
    // values for the next showing and nothing is listed twice.
    e.edtName1->setText(QStringLiteral("另一个"));
    QVERIFY(!frm.StoreNew());
    QCOMPARE(prompts.Prompts.size(), 1);
    // The database error is passed on as the prompt text, and it contains the failing insert
    // statement.
    QVERIFY(prompts.Last().contains(QStringLiteral("insert into operator")));
    QCOMPARE(e.edtLoginId1->text(), QStringLiteral("zhao"));
    QCOMPARE(e.edtName1->text(), QStringLiteral("另一个"));
    QCOMPARE(frm.lvUsers1->count(), 2);
    // The stored name is still the first one, so the refused insert changed nothing.
    QCOMPARE(
        Scalar(QStringLiteral("select Name from operator where LoginId=:L"), "zhao").toString(),
        QStringLiteral("赵"));

    // A change of li's rights and password.
    QVERIFY(frm.Select(QStringLiteral("li")));
    // The editor is filled with ",8,,13,"; after ticking 100001 the stored text is
    // ",13,,8,,100001,", so 8, given before 13, comes out after it.
    e.Fill(QStringLiteral("li"), QStringLiteral("Pw1"), QString(), QString(), QString(),
           QStringLiteral(",8,,13,"));
    e.edtPassword1->setText(QStringLiteral("Pw2"));
    e.edtPassword2->setText(QStringLiteral("Pw2"));
    Tick(e.lstRights1, 100001);
    QVERIFY(frm.StoreChanged());
    TOperator li;
    li.Load(QStringLiteral("li"));
    QCOMPARE(li.Password, QStringLiteral("Pw2"));
    QCOMPARE(li.Rights, QStringLiteral(",13,,8,,100001,"));

    // Deleting asks first; "no" keeps the row.
    QVERIFY(frm.Select(QStringLiteral("zhao")));
    prompts.Clear();
    // DefaultAnswer is the answer given to confirmations, and false plays "no".
    prompts.DefaultAnswer = false;
    frm.DeleteSelected();
    QCOMPARE(prompts.Prompts.size(), 1);
    // Each entry in Prompts is a pair whose first member is the prompt kind.
    QCOMPARE(prompts.Prompts.first().first, TPromptKind::ConfirmDelete);
    QVERIFY(prompts.Last().contains(QStringLiteral("您确定要删除 zhao 吗?")));
    QCOMPARE(
        Scalar(QStringLiteral("select count(*) from operator where LoginId=:L"), "zhao").toInt(),
        1);
    prompts.DefaultAnswer = true;
    frm.DeleteSelected();
    QCOMPARE(
        Scalar(QStringLiteral("select count(*) from operator where LoginId=:L"), "zhao").toInt(),
        0);
    QCOMPARE(Items(frm.lvUsers1), QStringList{QStringLiteral("li")});
    // After the delete, the Delete button is disabled again, as it was before any selection.
    QVERIFY(!frm.btnDelete1->isEnabled());
    // sa is still in the table, although the window never lists it.
    QCOMPARE(Scalar(QStringLiteral("select count(*) from operator where LoginId=:L"), "sa").toInt(),
             1);
}

void OperatorWindowsTest::windowNeedsItsRight() {
    PromptRecorder prompts;
    AppOperator().Load(QStringLiteral("li"));
    // Leaves li with right 8 only, without 100001.
    AppOperator().Rights = QStringLiteral(",8,");
    QVERIFY_THROWS_EXCEPTION(EAbort, ShowOperators());
    // The refusal names the missing right number in parentheses.
    QVERIFY(prompts.Last().contains(QStringLiteral("(100001)")));
    // Resets the shared operator so that li's rights do not carry into other tests.
    AppOperator().Clear();
}

LUMORA_UI_TEST_MAIN(OperatorWindowsTest)
#include "ui_operators.moc"
