/*
 * UI tests for the program's base windows and dialogs: placement near the mouse, the F1 help
 * window, the OK, Cancel and Help band, close queries, Enter and Tab focus movement, the
 * information dialog, tool and modal windows, the report page, and what happens when a handler
 * throws. Each slot builds its own form, most on the stack. The three small subclasses below give
 * the tests hooks they can count or switch. cleanup runs after every slot and deletes any help
 * window left open. PromptRecorder collects the prompts the program would show, so error reports
 * can be checked without a person.
 */
#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QCursor>
#include <QGuiApplication>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPointer>
#include <QProgressBar>
#include <QPushButton>
#include <QScreen>
#include <QSpinBox>
#include <QTableView>
#include <QTextBrowser>
#include <QTimer>
#include <QVBoxLayout>
#include <QWindow>
#include <QtTest/QTest>

#include "data/Abort.h"
#include "data/Database.h"
#include "shell/FormPlacement.h"
#include "shell/ui/ADlgFrm.h"
#include "shell/ui/AInfoDlgFrm.h"
#include "shell/ui/HelpFrm.h"
#include "shell/ui/TblFrm.h"
#include "shell/ui/WinFrm.h"
#include "support/UiTestMain.h"
#include "widgets/ui/qzDBGrid.h"

namespace {

// A dialog that refuses to close with OK until it is allowed to.
class TGuardedDlgFrm : public TADlgFrm {
public:
    // Set by the test to let OK close the dialog; Cancel and Esc are never held back by this flag.
    bool AllowOk = false;
    // Counts every CloseQuery call, so the test can see that one OK click asked exactly once.
    int Queries = 0;

protected:
    // Refuses only while result() is Accepted and AllowOk is false. The test depends on the result
    // already being Accepted when OK asks, and on a rejected close always passing.
    bool CloseQuery() override {
        ++Queries;
        return result() != QDialog::Accepted || AllowOk;
    }
};

// A window whose key handler and button abandon their command.
class TAbandoningFrm : public TaFrm {
public:
    // The button's slot throws EAbort from inside a Qt signal; the test expects the base window to
    // absorb it silently and leave the button usable.
    TAbandoningFrm() {
        button1 = new QPushButton(QStringLiteral("x"), this);
        connect(button1, &QPushButton::clicked, this, [this] {
            ++Clicks;
            throw EAbort();
        });
    }
    QPushButton* button1;
    int Clicks = 0;
    int Keys = 0;

protected:
    // A throws a silent EAbort. D throws a database error whose text has a CRLF and the failed
    // statement. Every other key goes to the base handler, so Escape and Enter keep their base
    // behaviour.
    void keyPressEvent(QKeyEvent* event) override {
        if (event->key() == Qt::Key_A) {
            ++Keys;
            throw EAbort();
        }
        if (event->key() == Qt::Key_D)
            throw EDatabaseError(QStringLiteral("no such table: ware\r\nselect * from ware"));
        TaFrm::keyPressEvent(event);
    }
};

// A dialog with one control of each kind the program's dialogs use, made after the band.
class TFormDlgFrm : public TADlgFrm {
public:
    // Every control is parented to ClientArea and added in the order the Enter walk expects: name,
    // kind, count, check, memo.
    TFormDlgFrm() {
        auto* column = new QVBoxLayout(ClientArea());
        edtName1 = new QLineEdit(ClientArea());
        cbKind1 = new QComboBox(ClientArea());
        // An editable combo gets an inner line edit, and that inner box is what takes the focus;
        // Focused maps it back to cbKind1.
        cbKind1->setEditable(true);
        spnCount1 = new QSpinBox(ClientArea());
        chkOn1 = new QCheckBox(QStringLiteral("on"), ClientArea());
        memNote1 = new QPlainTextEdit(ClientArea());
        for (QWidget* w :
             std::initializer_list<QWidget*>{edtName1, cbKind1, spnCount1, chkOn1, memNote1})
            column->addWidget(w);
    }
    QLineEdit* edtName1;
    QComboBox* cbKind1;
    QSpinBox* spnCount1;
    QCheckBox* chkOn1;
    QPlainTextEdit* memNote1;
};

// The control that holds the focus, counting a compound control's inner box as the control.
QWidget* Focused(const QList<QWidget*>& controls) {
    // Returns the first listed control that is, or contains, the focus widget. Otherwise it
    // returns the raw focus widget, such as a band button, so a comparison against a control fails
    // and shows what had the focus.
    QWidget* focus = QApplication::focusWidget();
    for (QWidget* control : controls) {
        if (control == focus || control->isAncestorOf(focus))
            return control;
    }
    return focus;
}

// Deletes whichever help window THelpFrm::Current() reports, if there is one.
void CloseHelp() {
    if (THelpFrm* help = THelpFrm::Current())
        delete help;
}

}  // namespace

class BaseFormsTest : public QObject {
    Q_OBJECT
private slots:
    // QTest calls cleanup after every slot and every data row, so a help window opened by one test
    // is gone before the next.
    void cleanup() { CloseHelp(); }
    void opensCentredOnTheMouse();
    void helpTopicOfTheWindow_data();
    void helpTopicOfTheWindow();
    void helpButtonAndExplicitTopic();
    void dialogBand_data();
    void dialogBand();
    void closeQueryKeepsTheDialogOpen();
    void dialogFocusAndEnter();
    void dialogEnterOnButtons_data();
    void dialogEnterOnButtons();
    void escapeInPlainWindowIsLeftToIt();
    void informationDialog_data();
    void informationDialog();
    void toolWindowStaysOnTopAndIsDestroyed();
    void modalWindowStaysInFrontOfItsOwner_data();
    void modalWindowStaysInFrontOfItsOwner();
    void modalWindowReturnsTheKeys();
    void reportPage();
    void abandonedCommandIsSwallowed();
};

void BaseFormsTest::opensCentredOnTheMouse() {
    QCursor::setPos(100, 300);
    TADlgFrm dialog;
    dialog.resize(400, 200);
    dialog.show();
    const QRect screen = QGuiApplication::primaryScreen()->geometry();
    // Confirms the platform really moved the cursor before the dialog's position is judged against
    // it.
    QCOMPARE(QCursor::pos(), QPoint(100, 300));
    // The expected point comes from the same placement function, given the dialog's 400x200 size
    // and the primary screen's rectangle.
    QCOMPARE(dialog.pos(), PlaceNearCursor(QCursor::pos(), dialog.size(), screen));
    QCOMPARE(dialog.x(), 20);  // 100 - 400 / 2 would be off the screen
}

void BaseFormsTest::helpTopicOfTheWindow_data() {
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("topic");
    QTest::addColumn<bool>("contents");
    // The topic is the object name without its trailing "Frm": "OptionEdtFrm" gives "OptionEdt".
    // The second row's name has no page, so help falls back to the contents.
    QTest::newRow("window with a page") << "OptionEdtFrm"
                                        << "OptionEdt" << false;
    QTest::newRow("window without a page shows the contents") << "NoPageYetFrm"
                                                              << "NoPageYet" << true;
}

void BaseFormsTest::helpTopicOfTheWindow() {
    QFETCH(QString, name);
    QFETCH(QString, topic);
    QFETCH(bool, contents);
    TADlgFrm dialog;
    dialog.setObjectName(name);
    // Gives the dialog a focusable child so F1 is sent to a control and not to the dialog itself.
    auto* edit = new QPushButton(dialog.ClientArea());  // F1 works whichever control has focus
    dialog.show();
    QVERIFY(QTest::qWaitForWindowExposed(&dialog));
    // The window is activated and the button focused before F1, so the key travels through the
    // focused child as a user's would.
    dialog.activateWindow();
    edit->setFocus();
    QTest::keyClick(edit, Qt::Key_F1);
    THelpFrm* help = THelpFrm::Current();
    QVERIFY(help);
    QVERIFY(help->isVisible());
    QCOMPARE(help->Topic(), topic);
    QCOMPARE(help->ShowsContents(), contents);
    const QString text = help->Browser()->toPlainText();
    QVERIFY(!text.isEmpty());
    // The contents heading text appears only when the contents page is the one shown.
    QCOMPARE(text.contains(QStringLiteral("帮助目录")), contents);
}

void BaseFormsTest::helpButtonAndExplicitTopic() {
    TAInfoDlgFrm dialog;
    dialog.setObjectName(QStringLiteral("OperatorsFrm"));
    // The dialog is never shown, so clicking Help works on a hidden dialog too.
    dialog.HelpButton()->click();
    QVERIFY(THelpFrm::Current());
    QCOMPARE(THelpFrm::Current()->Topic(), QStringLiteral("Operators"));
    // An explicit topic replaces the one taken from the object name, in the same help window.
    dialog.ShowHelp(QStringLiteral("main"));  // the help window is reused
    QCOMPARE(THelpFrm::Current()->Topic(), QStringLiteral("main"));
    QVERIFY(!THelpFrm::Current()->ShowsContents());
    QVERIFY(THelpFrm::Current()->Browser()->toPlainText().contains(QStringLiteral("我的桌面")));
    // From any page the contents are one button away; they list every page.
    THelpFrm::Current()->findChild<QAction*>(QStringLiteral("actContents1"))->trigger();
    QVERIFY(THelpFrm::Current()->ShowsContents());
    QVERIFY(THelpFrm::Current()->Browser()->toHtml().contains(QStringLiteral("faq.html")));
}

void BaseFormsTest::dialogBand_data() {
    QTest::addColumn<QString>("action");
    QTest::addColumn<int>("result");
    // Row names are the button captions; the action column picks how the dialog is closed.
    QTest::newRow("确定") << "ok" << int(QDialog::Accepted);
    QTest::newRow("取消") << "cancel" << int(QDialog::Rejected);
    QTest::newRow("Esc") << "esc" << int(QDialog::Rejected);
}

void BaseFormsTest::dialogBand() {
    QFETCH(QString, action);
    QFETCH(int, result);
    TADlgFrm dialog;
    // "&O" makes Alt+O the button's mnemonic, the usual Qt convention.
    QCOMPARE(dialog.OkButton()->text(), QStringLiteral("确定(&O)"));
    QCOMPARE(dialog.CancelButton()->text(), QStringLiteral("取消"));
    QCOMPARE(dialog.HelpButton()->text(), QStringLiteral("帮助"));
    QCOMPARE(dialog.Band()->height(), 48);
    dialog.show();
    QVERIFY(dialog.isVisible());
    if (action == QLatin1String("ok"))
        dialog.OkButton()->click();
    else if (action == QLatin1String("cancel"))
        dialog.CancelButton()->click();
    else
        QTest::keyClick(&dialog, Qt::Key_Escape);
    // Every way of closing hides the dialog at once, without an event loop running.
    QVERIFY(!dialog.isVisible());
    QCOMPARE(dialog.result(), result);
}

void BaseFormsTest::closeQueryKeepsTheDialogOpen() {
    TGuardedDlgFrm dialog;
    dialog.show();
    dialog.OkButton()->click();
    // The first click is refused, so the dialog stays shown and its close query ran once.
    QVERIFY(dialog.isVisible());  // refused: the dialog stays
    QCOMPARE(dialog.Queries, 1);
    dialog.AllowOk = true;
    dialog.OkButton()->click();
    QVERIFY(!dialog.isVisible());
    // After AllowOk the same click closes the dialog, and the result is still Accepted.
    QCOMPARE(dialog.result(), int(QDialog::Accepted));
}

void BaseFormsTest::dialogFocusAndEnter() {
    TFormDlgFrm dialog;
    const QList<QWidget*> controls = {dialog.edtName1, dialog.cbKind1, dialog.spnCount1,
                                      dialog.chkOn1, dialog.memNote1};
    dialog.show();
    QVERIFY(QTest::qWaitForWindowActive(&dialog));
    // The first control in the client area takes the initial focus.
    QCOMPARE(Focused(controls), dialog.edtName1);  // not the band's first button

    // Enter walks the controls (Shift+Enter back); the memo keeps Enter for its lines.
    for (int i = 1; i < controls.size(); ++i) {
        // Each Return moves from controls[i-1] to controls[i]. The key goes to focusWidget()
        // because for the combo that is the inner line edit.
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
        QCOMPARE(Focused(controls), controls[i]);
    }
    // On the memo, Return inserts a line break instead of moving on, so the memo keeps the focus
    // and its text becomes a single "\n".
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
    QCOMPARE(Focused(controls), dialog.memNote1);
    QCOMPARE(dialog.memNote1->toPlainText(), QStringLiteral("\n"));
    dialog.chkOn1->setFocus();
    // Shift+Return on the check box moves back one control, to the spin box.
    QTest::keyClick(dialog.chkOn1, Qt::Key_Return, Qt::ShiftModifier);
    QCOMPARE(Focused(controls), dialog.spnCount1);
    QVERIFY(dialog.isVisible());

    // Tab reaches the band's buttons after the last control.
    dialog.memNote1->setTabChangesFocus(true);
    // setTabChangesFocus above is needed: without it, Tab would type a tab character into the memo
    // instead of leaving it.
    dialog.memNote1->setFocus();
    QTest::keyClick(dialog.memNote1, Qt::Key_Tab);
    QCOMPARE(QApplication::focusWidget(), dialog.OkButton());
    QTest::keyClick(dialog.OkButton(), Qt::Key_Tab);
    QCOMPARE(QApplication::focusWidget(), dialog.CancelButton());
}

void BaseFormsTest::dialogEnterOnButtons_data() {
    QTest::addColumn<QString>("focus");
    QTest::addColumn<int>("modifiers");
    QTest::addColumn<int>("result");
    // Ctrl+Return in an edit box accepts the dialog. Plain Return on a focused button presses that
    // button, so on Cancel it rejects.
    QTest::newRow("Ctrl+Enter in a box")
        << "box" << int(Qt::ControlModifier) << int(QDialog::Accepted);
    QTest::newRow("Enter on 确定") << "ok" << int(Qt::NoModifier) << int(QDialog::Accepted);
    QTest::newRow("Enter on 取消") << "cancel" << int(Qt::NoModifier) << int(QDialog::Rejected);
}

void BaseFormsTest::dialogEnterOnButtons() {
    QFETCH(QString, focus);
    QFETCH(int, modifiers);
    QFETCH(int, result);
    TFormDlgFrm dialog;
    dialog.show();
    QVERIFY(QTest::qWaitForWindowActive(&dialog));
    // Rows other than "ok" and "cancel" leave the focus in the name box.
    QWidget* target = dialog.edtName1;
    if (focus == QLatin1String("ok"))
        target = dialog.OkButton();
    else if (focus == QLatin1String("cancel"))
        target = dialog.CancelButton();
    target->setFocus();
    QTest::keyClick(target, Qt::Key_Return, Qt::KeyboardModifiers(modifiers));
    QVERIFY(!dialog.isVisible());
    QCOMPARE(dialog.result(), result);
}

void BaseFormsTest::escapeInPlainWindowIsLeftToIt() {
    TaFrm window;
    window.show();
    // A plain TaFrm has no Cancel to map Escape to, so the key must not close it.
    QTest::keyClick(&window, Qt::Key_Escape);
    QVERIFY(window.isVisible());
}

void BaseFormsTest::informationDialog_data() {
    QTest::addColumn<bool>("escape");
    QTest::newRow("关闭") << false;
    QTest::newRow("Esc") << true;
}

void BaseFormsTest::informationDialog() {
    QFETCH(bool, escape);
    TAInfoDlgFrm dialog;
    QCOMPARE(dialog.CloseButton()->text(), QStringLiteral("关闭"));
    // An information dialog has a Close button and no OK; OkButton() returns null for it.
    QVERIFY(!dialog.OkButton());
    dialog.show();
    if (escape)
        QTest::keyClick(&dialog, Qt::Key_Escape);
    else
        dialog.CloseButton()->click();
    QVERIFY(!dialog.isVisible());
}

void BaseFormsTest::toolWindowStaysOnTopAndIsDestroyed() {
    // The QPointer clears itself when the window is deleted, which is how the test sees the
    // destruction.
    QPointer<TWinFrm> window = new TWinFrm;
    QVERIFY(window->windowFlags().testFlag(Qt::WindowStaysOnTopHint));
    window->show();
    window->close();
    // Closing schedules deletion. Flushing DeferredDelete events carries it out without running an
    // event loop.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    QVERIFY(window.isNull());
}

// A print dialog or preview opened from a list window must not open behind the list: shown
// modally, a plain window becomes a dialog of its owner's window; shown modelessly it stays.
void BaseFormsTest::modalWindowStaysInFrontOfItsOwner_data() {
    QTest::addColumn<bool>("modal");
    QTest::newRow("modal") << true;
    QTest::newRow("not modal") << false;
}

void BaseFormsTest::modalWindowStaysInFrontOfItsOwner() {
    QFETCH(bool, modal);
    TWinFrm owner;
    // The window is given a child button of the owner as its parent, so the owner's top-level
    // window must be found through that button.
    auto* button = new QPushButton(&owner);  // opened from a control of the owner
    owner.show();
    TaFrm window(button);
    Qt::WindowType shownAs = Qt::Widget;
    QWindow* transientFor = nullptr;
    // Records the window type and transient parent while the window is shown, then rejects it,
    // which also ends exec() in the modal case.
    auto look = [&] {
        shownAs = window.windowType();
        // windowHandle() is null until a native window exists, hence the check.
        transientFor = window.windowHandle() ? window.windowHandle()->transientParent() : nullptr;
        window.reject();
    };
    if (modal) {
        // A zero-delay timer fires inside exec()'s own loop, after the window has been shown
        // modally.
        QTimer::singleShot(0, &window, look);
        window.exec();
    } else {
        window.show();
        look();
    }
    // Only a modal showing turns the plain window into a Qt::Dialog; both ways keep the owner's
    // window as the transient parent.
    QCOMPARE(shownAs, modal ? Qt::Dialog : Qt::Window);
    QCOMPARE(transientFor, owner.windowHandle());
    if (modal)  // a preview keeps its maximise button
        QVERIFY(window.windowFlags().testFlag(Qt::WindowMaximizeButtonHint));
}

// Closed, a modal window hands the keys back to the window it was opened from, also when
// another window of the program was active before.
void BaseFormsTest::modalWindowReturnsTheKeys() {
    // A second window is shown first so there is another window that could take activation when
    // the modal one closes.
    TWinFrm other;
    other.show();
    TWinFrm owner;
    owner.show();
    owner.activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(&owner));
    TaFrm window(&owner);
    // Runs inside exec(): activates the other window, then rejects, so activation has moved away
    // at the moment the modal window closes.
    QTimer::singleShot(0, &window, [&] {
        other.activateWindow();  // as a desktop may when the modal window goes
        window.reject();
    });
    window.exec();
    // Activation happens asynchronously, so QTRY polls until the owner is active again.
    QTRY_COMPARE(QApplication::activeWindow(), &owner);
}

void BaseFormsTest::reportPage() {
    QPointer<TTblFrm> page = new TTblFrm;
    // The title text goes to the page's title label, which is bold; the banner above it is 100
    // pixels high.
    page->SetTitle(QStringLiteral("入库汇总表"));
    QCOMPARE(page->TitleLabel()->text(), QStringLiteral("入库汇总表"));
    QVERIFY(page->TitleLabel()->font().bold());
    QCOMPARE(page->Banner()->height(), 100);
    // The page's grid is the program's data grid, with its popup menu and stored layouts.
    QCOMPARE(page->findChild<TqzDBGrid*>(QStringLiteral("DBGrid1")), page->Grid());
    QVERIFY(page->Grid()->PopupMenuQz());
    QCOMPARE(page->Grid()->selectionBehavior(), QAbstractItemView::SelectRows);
    page->show();
    // Showing the page maximises it.
    QVERIFY(page->isMaximized());
    QVERIFY(!page->ProgressBar()->isVisible());
    // ShowProgress(3, 10) shows the bar at value 3; HideProgress hides it again.
    page->ShowProgress(3, 10);
    QVERIFY(page->ProgressBar()->isVisible());
    QCOMPARE(page->ProgressBar()->value(), 3);
    page->HideProgress();
    QVERIFY(!page->ProgressBar()->isVisible());
    // As with the tool window, close schedules deletion and the flush carries it out.
    page->close();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    QVERIFY(page.isNull());
}

void BaseFormsTest::abandonedCommandIsSwallowed() {
    // Records every prompt shown while the recorder is in scope.
    PromptRecorder prompts;
    TAbandoningFrm window;
    window.show();
    QTest::mouseClick(window.button1, Qt::LeftButton);
    QTest::mouseClick(window.button1, Qt::LeftButton);
    // Two counted clicks show that the handler ran again after the first EAbort.
    QCOMPARE(window.Clicks, 2);  // the button works again after the first abandon
    // The exception did not leave the button stuck pressed.
    QVERIFY(!window.button1->isDown());
    // The window takes the focus so the key clicks reach its keyPressEvent.
    window.setFocus();
    QTest::keyClick(&window, Qt::Key_A);
    QTest::keyClick(&window, Qt::Key_A);
    QCOMPARE(window.Keys, 2);
    QVERIFY(window.isVisible());
    // EAbort is swallowed silently: two clicks and two A keys produce no prompt.
    QVERIFY(prompts.Prompts.isEmpty());  // no error report, no message

    // A failed statement shows its text and the window stays usable.
    QTest::keyClick(&window, Qt::Key_D);
    // The database error produces exactly one prompt, and that prompt contains its message text.
    QCOMPARE(prompts.Prompts.size(), 1);
    QVERIFY(prompts.Last().contains(QStringLiteral("no such table: ware")));
    // Another A is still handled after the error, so the window keeps working.
    QTest::keyClick(&window, Qt::Key_A);
    QCOMPARE(window.Keys, 3);
}

LUMORA_UI_TEST_MAIN(BaseFormsTest)
#include "ui_baseforms.moc"
