/*
 * Checks that a database statement failing inside a window's command ends only that command. For
 * each row, SQLite triggers that call raise(abort) are created on a table the command writes. The
 * command is then run through its real window, and the triggers are dropped again. The test then
 * checks four things: the recorded prompt carries the trigger's message, no transaction is left
 * open, a count query shows the stored data unchanged, and the window is still shown. initTestCase
 * opens one fresh test database for all rows and logs in.
 */
#include <QApplication>
#include <QLineEdit>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QSpinBox>
#include <QSqlError>
#include <QSqlQuery>
#include <QTimer>
#include <QtTest/QTest>
#include <memory>

#include "data/LoadAppSettings.h"
#include "data/Operator.h"
#include "shell/MainMenu.h"
#include "shell/ui/OperatorsFrm.h"
#include "shell/ui/OptionEdtFrm.h"
#include "shell/ui/PasswordChangerFrm.h"
#include "shell/ui/PickListFrm.h"
#include "shell/ui/PickMenuFrm.h"
#include "shell/ui/main1Frm.h"
#include "support/UiTestMain.h"

namespace {

// Runs the SQL through the application database and returns the first column of the first row, or
// an empty QVariant (which toInt() turns into 0) when there is no row.
QVariant Scalar(const QString& sql) {
    TDatabase& db = AppDatabase();
    QSqlQuery q = db.NewQuery();
    db.RunQuery(q, sql, {}, {}, true);
    return q.next() ? q.value(0) : QVariant();
}

// Runs the command the way the user starts it; returns the window that must stay open after
// a failed OK (nullptr for commands without one).
std::unique_ptr<QWidget> RunAction(const QString& action) {
    // Each branch changes something in its window, presses OK or Delete, and returns the window
    // alive so the caller can check that it is still visible.
    if (action == QLatin1String("options OK")) {
        auto frm = std::make_unique<TOptionEdtFrm>();
        frm->show();
        // The price is changed as well as caption 34, so there is an earlier write that must be
        // rolled back when the later one is refused.
        frm->spnPrice1->setValue(5);
        frm->CaptionBox(34)->setText(QStringLiteral("说明"));
        frm->OkButton()->click();
        return frm;
    }
    if (action == QLatin1String("pick lists OK")) {
        auto frm = std::make_unique<TPickListFrm>();
        frm->show();
        frm->memList1->setPlainText(QStringLiteral("大箱\n小箱"));
        frm->OkButton()->click();
        return frm;
    }
    if (action == QLatin1String("desktop picker OK")) {
        auto frm = std::make_unique<TPickMenuFrm>(MainMenuEntries(), QString());
        frm->show();
        frm->SelectMenu(FileMenu);
        frm->EntryList()->item(0)->setCheckState(Qt::Checked);
        frm->OkButton()->click();
        return frm;
    }
    if (action == QLatin1String("delete operator")) {
        auto frm = std::make_unique<TOperatorsFrm>();
        frm->show();
        // Selects the first listed user before Delete; the row's check expects 'li' to still be
        // there afterwards.
        frm->lvUsers1->item(0)->setSelected(true);
        frm->btnDelete1->click();
        return frm;
    }
    // The password change from the main menu: its window answers OK with a new password.
    Tmain1Frm window;
    // With no receiver object, the lambda runs once the event loop turns, inside the password
    // window's modal loop. If the active modal widget is not that window, nothing is pressed.
    QTimer::singleShot(0, [] {
        auto* frm = qobject_cast<TPasswordChangerFrm*>(QApplication::activeModalWidget());
        if (!frm)
            return;
        frm->edtNew1->setText(QStringLiteral("new"));
        frm->edtConfirm1->setText(QStringLiteral("new"));
        frm->OkButton()->click();
    });
    // trigger() returns only after the modal password window has closed.
    window.EntryAction(QStringLiteral("mnuPassword1"))->trigger();
    // The main window is a local destroyed on return, so there is no window for the caller to
    // check.
    return nullptr;
}

}  // namespace

// A statement that fails under a window's command ends that command with the provider's text
// in the information box; the window stays open and nothing of the command is stored.
class CommandErrorsTest : public QObject {
    Q_OBJECT
private slots:
    void initTestCase();
    void failedStatementEndsOnlyItsCommand_data();
    void failedStatementEndsOnlyItsCommand();
};

void CommandErrorsTest::initTestCase() {
    QVERIFY(OpenFreshTestDatabase(AppDatabase()));
    LoadAppSettings();
    // Adds a second operator, 'li', for the delete row to try to remove.
    AppDatabase().Execute(QStringLiteral(
        "insert into operator(LoginId, [Password], Rights, Menus) values ('li', '', '', '')"));
    AppOperator().Load(QStringLiteral("sa"));
}

void CommandErrorsTest::failedStatementEndsOnlyItsCommand_data() {
    QTest::addColumn<QString>("action");
    QTest::addColumn<QStringList>("refusal");  // the triggers that make the statement fail
    QTest::addColumn<QString>("check");        // a count that the failed command left alone
    QTest::addColumn<int>("expected");
    // The options are stored together: the last caption fails, so the price decimals written
    // before it are rolled back too.
    QTest::newRow("options OK")
        << "options OK"
        << QStringList{"create trigger refuse before update on keyvalue when new.KeyId=34 "
                       "begin select raise(abort, '拒绝'); end"}
        << "select count(*) from keyvalue where KeyId=7 and [Value]='5'" << 0;
    // Two triggers refuse both update and insert on options, so the command fails whichever
    // statement it uses to store the list.
    QTest::newRow("pick lists OK")
        << "pick lists OK"
        << QStringList{"create trigger refuse before update on options "
                       "begin select raise(abort, '拒绝'); end",
                       "create trigger refuse2 before insert on options "
                       "begin select raise(abort, '拒绝'); end"}
                                   << "select count(*) from options where List like '%大箱%'" << 0;
    QTest::newRow("desktop picker OK")
        << "desktop picker OK"
        << QStringList{"create trigger refuse before update on operator "
                       "begin select raise(abort, '拒绝'); end"}
        << "select count(*) from operator where Menus like '入库登记=0,0%'" << 1;
    // A count of 1 here means the refused delete left 'li' in place.
    QTest::newRow("delete operator")
        << "delete operator"
        << QStringList{"create trigger refuse before delete on operator "
                       "begin select raise(abort, '拒绝'); end"}
        << "select count(*) from operator where LoginId='li'" << 1;
    QTest::newRow("password change")
        << "password change"
        << QStringList{"create trigger refuse before update on operator "
                       "begin select raise(abort, '拒绝'); end"}
        << "select count(*) from operator where [Password]='new'" << 0;
}

void CommandErrorsTest::failedStatementEndsOnlyItsCommand() {
    QFETCH(QString, action);
    QFETCH(QStringList, refusal);
    QFETCH(QString, check);
    QFETCH(int, expected);
    // Triggers are created through the raw connection, not through RunQuery.
    QSqlQuery q(AppDatabase().Db());
    for (const QString& sql : refusal)
        QVERIFY2(q.exec(sql), qPrintable(q.lastError().text()));
    PromptRecorder prompts;
    std::unique_ptr<QWidget> window = RunAction(action);
    // Both names are dropped on every row, since "if exists" tolerates the one a row did not
    // create. This happens before any check, so a failed check cannot leave a trigger behind for
    // the next row.
    for (const QString& name : {"refuse", "refuse2"})
        QVERIFY(q.exec(QStringLiteral("drop trigger if exists ") + name));
    QVERIFY2(prompts.Last().contains(QStringLiteral("拒绝")), qPrintable(prompts.Last()));
    QVERIFY(!prompts.Last().contains(QStringLiteral("成功")));
    // The failed command must not leave a transaction open on the shared database.
    QVERIFY(!AppDatabase().InTransaction());
    QCOMPARE(Scalar(check).toInt(), expected);
    if (window)
        QVERIFY(window->isVisible());
    if (action == QLatin1String("delete operator"))
        QCOMPARE(static_cast<TOperatorsFrm*>(window.get())->lvUsers1->count(), 1);
}

LUMORA_UI_TEST_MAIN(CommandErrorsTest)
#include "ui_commanderrors.moc"
