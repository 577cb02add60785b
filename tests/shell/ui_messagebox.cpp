/*
 * Checks the message boxes the prompter builds and the window a box gets as its owner. The
 * data-driven pair runs TMessageBoxPrompter::Prepare once for each prompt kind. It then compares
 * the icon, buttons, default button, title, flags, text format and button words. The last test
 * follows OwnerWindow through a sequence of window activations, closings and hidings.
 */
#include <QAbstractButton>
#include <QApplication>
#include <QDialog>
#include <QHash>
#include <QMessageBox>
#include <QPushButton>
#include <QtTest/QTest>

#include "shell/AppIdentity.h"
#include "shell/ui/MessageBoxPrompter.h"
#include "shell/ui/OwnerWindow.h"
#include "support/UiTestMain.h"

class MessageBoxTest : public QObject {
    Q_OBJECT
private slots:
    void boxes_data();
    void boxes();
    void ownerIsTheWindowActiveLast();
};

// One row for each prompt kind, giving the expected icon, the set of standard buttons, and the
// button that Prepare returns and makes the default.
void MessageBoxTest::boxes_data() {
    QTest::addColumn<int>("kind");
    QTest::addColumn<int>("icon");
    QTest::addColumn<int>("buttons");
    QTest::addColumn<int>("yes");
    QTest::newRow("information") << int(TPromptKind::Info) << int(QMessageBox::Information)
                                 << int(QMessageBox::Ok) << int(QMessageBox::Ok);
    QTest::newRow("warning") << int(TPromptKind::Warning) << int(QMessageBox::Warning)
                             << int(QMessageBox::Ok) << int(QMessageBox::Ok);
    QTest::newRow("delete") << int(TPromptKind::ConfirmDelete) << int(QMessageBox::Warning)
                            << int(QMessageBox::Ok | QMessageBox::Cancel) << int(QMessageBox::Ok);
    QTest::newRow("confirm") << int(TPromptKind::Confirm) << int(QMessageBox::Question)
                             << int(QMessageBox::Yes | QMessageBox::No) << int(QMessageBox::Yes);
    QTest::newRow("confirm or cancel")
        << int(TPromptKind::ConfirmOrCancel) << int(QMessageBox::Question)
        << int(QMessageBox::Yes | QMessageBox::No | QMessageBox::Cancel) << int(QMessageBox::Yes);
}

void MessageBoxTest::boxes() {
    QFETCH(int, kind);
    QFETCH(int, icon);
    QFETCH(int, buttons);
    QFETCH(int, yes);
    QMessageBox box;
    const auto k = TPromptKind(kind);
    // Prepare fills the box and returns the code of its default button; for ConfirmOrCancel, for
    // example, that must be Yes.
    QCOMPARE(TMessageBoxPrompter::Prepare(box, k, FramePromptText(k, QStringLiteral("<b>x</b>"))),
             yes);
    QCOMPARE(box.windowTitle(), AppTitle);
    QVERIFY(box.windowFlags().testFlag(Qt::WindowStaysOnTopHint));
    QCOMPARE(int(box.icon()), icon);
    QCOMPARE(int(box.standardButtons()), buttons);
    QCOMPARE(box.defaultButton(), box.button(QMessageBox::StandardButton(yes)));
    // The framed text must carry no carriage returns.
    QVERIFY(!box.text().contains(QLatin1Char('\r')));
    QVERIFY(box.text().contains(QStringLiteral("<b>x</b>")));  // shown as typed, not as markup
    QCOMPARE(box.textFormat(), Qt::PlainText);
    // words.value yields an empty string for any button missing from this table, so any other
    // standard button on the box fails the comparison.
    const QHash<int, QString> words = {{QMessageBox::Ok, QStringLiteral("确定")},
                                       {QMessageBox::Cancel, QStringLiteral("取消")},
                                       {QMessageBox::Yes, QStringLiteral("是(&Y)")},
                                       {QMessageBox::No, QStringLiteral("否(&N)")}};
    for (QAbstractButton* button : box.buttons())
        QCOMPARE(button->text(), words.value(box.standardButton(button)));
}

// A box asked for just after a dialog closed, before the window manager has activated the
// window below (the confirmation after a file dialog), belongs to that window, not to none.
void MessageBoxTest::ownerIsTheWindowActiveLast() {
    // Called before any window is activated, so every activation below is seen by OwnerWindow.
    FollowActiveWindow();
    QWidget list;
    list.show();
    QApplication::setActiveWindow(&list);
    QCOMPARE(OwnerWindow(), &list);
    {
        QDialog dialog(&list);
        dialog.show();
        QApplication::setActiveWindow(&dialog);
        QCOMPARE(OwnerWindow(), &dialog);
    }
    // The dialog was destroyed at the end of the block and no window is active now, so the owner
    // falls back to the list, the last activated window still shown.
    QApplication::setActiveWindow(nullptr);
    QCOMPARE(QApplication::activeWindow(), nullptr);
    QCOMPARE(OwnerWindow(), &list);
    list.hide();
    // A hidden window is no longer taken as owner, and with no window left the result is null.
    QCOMPARE(OwnerWindow(), nullptr);
}

LUMORA_UI_TEST_MAIN(MessageBoxTest)
#include "ui_messagebox.moc"
