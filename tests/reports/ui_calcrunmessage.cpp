#include <QMessageBox>
#include <QPushButton>
#include <QTimer>
#include <QWidget>
#include <QtTest/QTest>

#include "reports/ui/CalcRun.h"
#include "support/UiTestMain.h"

// While a calculation runs, input anywhere but at "停止" is held; a message the calculation
// itself shows in a modal box (the period refused, a statement that failed) must still be
// answerable, or the program would wait for ever.
class CalcRunMessageTest : public QObject {
    Q_OBJECT
private slots:
    void messageDuringARunIsAnswered_data();
    void messageDuringARunIsAnswered();
    void otherInputStaysHeld();
};

void CalcRunMessageTest::messageDuringARunIsAnswered_data() {
    QTest::addColumn<bool>("byKey");
    QTest::newRow("a click on its button") << false;
    QTest::newRow("Enter") << true;
}

void CalcRunMessageTest::messageDuringARunIsAnswered() {
    QFETCH(bool, byKey);
    QWidget window;
    auto* stop = new QPushButton(QStringLiteral("停止"), &window);
    window.show();
    TCalcRun run(&window, stop);

    QMessageBox box(QMessageBox::Information, QStringLiteral("Lumora"),
                    QStringLiteral("起始日期晚于截止日期"), QMessageBox::Ok);
    bool answered = false;
    QTimer::singleShot(0, &box, [&] {
        QAbstractButton* ok = box.button(QMessageBox::Ok);
        if (byKey)
            QTest::keyClick(box.focusWidget() ? box.focusWidget() : ok, Qt::Key_Return);
        else
            QTest::mouseClick(ok, Qt::LeftButton);
        answered = !box.isVisible();
        if (!answered)
            box.hide();  // end the test rather than wait
    });
    box.exec();
    QVERIFY(answered);
    QVERIFY(!run.StopRequested());
}

void CalcRunMessageTest::otherInputStaysHeld() {
    QWidget window;
    auto* stop = new QPushButton(QStringLiteral("停止"), &window);
    auto* other = new QPushButton(QStringLiteral("查询"), &window);
    int clicked = 0;
    connect(other, &QPushButton::clicked, [&clicked] { ++clicked; });
    window.show();
    TCalcRun run(&window, stop);
    QTest::mouseClick(other, Qt::LeftButton);
    QCOMPARE(clicked, 0);
    QTest::mouseClick(stop, Qt::LeftButton);
    QVERIFY(!run.StopRequested());  // a click alone; the window's own handler asks to stop
}

LUMORA_UI_TEST_MAIN(CalcRunMessageTest)
#include "ui_calcrunmessage.moc"
