/*
 * Drives real widgets to check how unexpected errors are handled. A CommandWindow runs a failing
 * and a working button command through RunCommand, and TFailingReceiver throws while handling an
 * event, so errors also reach the event loop directly. PromptRecorder answers the confirm
 * question, and the report window is replaced by a callback that stores each report text, so a Yes
 * answer can be checked line by line. The report window itself is then posted to the test server
 * named in cfg.ini, and also to a refused address.
 */
#include <QApplication>
#include <QDir>
#include <QEvent>
#include <QFile>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTemporaryDir>
#include <QVBoxLayout>
#include <QtTest/QTest>
#include <stdexcept>

#include "data/Abort.h"
#include "data/Company.h"
#include "data/LoadAppSettings.h"
#include "shell/ProgramFolder.h"
#include "shell/ui/Application.h"
#include "shell/ui/aFrm.h"
#include "support/BugReport.h"
#include "support/SupportMessages.h"
#include "support/SupportServer.h"
#include "support/UiTestMain.h"
#include "support/ui/BuggerFrm.h"
#include "support/ui/ReportException.h"

namespace {

// An object whose events fail: what it throws reaches the event loop past every command.
class TFailingReceiver : public QObject {
public:
    // QEvent::User throws a standard error and User + 1 throws EAbort; every other event goes on
    // to QObject.
    bool event(QEvent* event) override {
        if (event->type() == QEvent::User)
            throw std::runtime_error("事件处理失败");
        if (event->type() == QEvent::User + 1)
            throw EAbort();
        return QObject::event(event);
    }
};

// A window of the program with a button whose command fails and one that works.
struct CommandWindow {
    TaFrm frm;
    QLineEdit* edit;
    QPushButton* failing;
    QPushButton* working;
    int worked = 0;

    // failure runs as the failing button's command; the working button only counts clicks in
    // worked, which shows that commands still run after an error.
    explicit CommandWindow(std::function<void()> failure) {
        // These object names are what the report must give as ActiveForm and ActiveControl.
        frm.setObjectName(QStringLiteral("HouseListFrm"));
        auto* column = new QVBoxLayout(&frm);
        edit = new QLineEdit(&frm);
        edit->setObjectName(QStringLiteral("edtName1"));
        failing = new QPushButton(QStringLiteral("保存"), &frm);
        working = new QPushButton(QStringLiteral("刷新"), &frm);
        column->addWidget(edit);
        column->addWidget(failing);
        column->addWidget(working);
        QObject::connect(failing, &QPushButton::clicked, &frm, [failure] { RunCommand(failure); });
        QObject::connect(working, &QPushButton::clicked, &frm,
                         [this] { RunCommand([this] { ++worked; }); });
    }
};

// Returns the rest of the first line that begins with label; <missing> makes an absent line show
// up readably in a failed comparison.
QString Line(const QStringList& lines, const QString& label) {
    for (const QString& line : lines)
        if (line.startsWith(label))
            return line.mid(label.size());
    return QStringLiteral("<missing>");
}

}  // namespace

// Every unexpected error of a command, and what reaches the event loop past the commands,
// offers the error report; the program goes on. The report window sends the memo and stays
// open when the post fails.
class ErrorReportTest : public QObject {
    Q_OBJECT
private slots:
    void initTestCase();
    void cleanupTestCase();
    void errorOffersReport_data();
    void errorOffersReport();
    void abandonedCommandIsSilent();
    void reportWindowSends_data();
    void reportWindowSends();

private:
    QTemporaryDir folder_;
    TSupportServer server_;
    QStringList reports_;
};

// The fixture is shared by all tests: a fresh database, the company name the report must show,
// cfg.ini pointing at server_, and reports caught in reports_ instead of a window.
void ErrorReportTest::initTestCase() {
    QVERIFY(OpenFreshTestDatabase(AppDatabase()));
    LoadAppSettings();
    AppCompany().CompanyName = QStringLiteral("明光五金有限公司");
    SetProgramFolder(folder_.path());
    QFile cfg(QDir(folder_.path()).filePath(QStringLiteral("cfg.ini")));
    QVERIFY(cfg.open(QIODevice::WriteOnly));
    cfg.write("[support]\r\nurl=" + server_.Url().toUtf8() + "\r\n");
    cfg.close();
    // cleanupTestCase clears this callback because it captures this.
    SetBugReportWindow([this](const QString& report) { reports_.append(report); });
}

void ErrorReportTest::cleanupTestCase() {
    SetBugReportWindow(nullptr);
    SetProgramFolder(QString());
}

void ErrorReportTest::errorOffersReport_data() {
    QTest::addColumn<QString>("path");
    QTest::addColumn<bool>("send");
    QTest::addColumn<QString>("errorClass");
    QTest::addColumn<QString>("message");
    // Every error path runs twice, once answering Yes to the offer and once No.
    for (bool send : {true, false}) {
        const char* answer = send ? "yes" : "no";
        QTest::addRow("button's command, %s", answer) << "command" << send << "std::runtime_error"
                                                      << "数据文件已损坏";
        QTest::addRow("failed write, %s", answer)
            << "write" << send << "EDatabaseError"
            << "no such table: nowhere\r\ninsert into nowhere values (1)";
        QTest::addRow("straight into the event loop, %s", answer)
            << "event" << send << "std::runtime_error"
            << "事件处理失败";
    }
}

void ErrorReportTest::errorOffersReport() {
    QFETCH(QString, path);
    QFETCH(bool, send);
    QFETCH(QString, errorClass);
    QFETCH(QString, message);
    reports_.clear();
    // On the write path, Execute on a missing table must throw first, which is why that row
    // expects EDatabaseError and the database message rather than the runtime_error below.
    CommandWindow window([&] {
        if (path == QLatin1String("write"))
            AppDatabase().Execute(QStringLiteral("insert into nowhere values (1)"));
        throw std::runtime_error(message.toStdString());
    });
    window.frm.show();
    window.frm.activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(&window.frm));
    // Focus goes on the edit so that the report's ActiveControl line names it.
    window.edit->setFocus();
    PromptRecorder prompts;
    prompts.DefaultAnswer = send;

    if (path == QLatin1String("event")) {
        // The event path skips the button and RunCommand entirely: the event is posted and
        // dispatched at once, so its error has to be caught where events are dispatched.
        TFailingReceiver receiver;
        QCoreApplication::postEvent(&receiver, new QEvent(QEvent::User));
        QCoreApplication::sendPostedEvents(&receiver, QEvent::User);
    } else {
        window.failing->click();
    }

    QCOMPARE(prompts.Prompts.size(), 1);
    QCOMPARE(prompts.Prompts[0].first, TPromptKind::Confirm);
    const QString question = prompts.Prompts[0].second;
    QVERIFY2(question.startsWith(QStringLiteral("\r\n非常抱歉,系统遇到如下异常:\r\n\r\n")),
             qPrintable(question));
    // Only the text before the first CR is searched for, since the database message carries a
    // second line.
    QVERIFY2(question.contains(message.section(QLatin1Char('\r'), 0, 0)), qPrintable(question));
    QVERIFY(question.endsWith(QStringLiteral(
        "\r\n\r\n请参考相关异常说明,如果有必要点击\"是\"将此问题发送到我们的网站上!")));
    if (send) {
        QCOMPARE(reports_.size(), 1);
        const QStringList lines = reports_[0].split(QLatin1Char('\n'));
        QCOMPARE(lines.first(), QStringLiteral("运行期异常："));
        QCOMPARE(lines.last(), QStringLiteral("MSN："));
        QCOMPARE(Line(lines, QStringLiteral("ActiveForm：       ")),
                 QStringLiteral("HouseListFrm"));
        QCOMPARE(Line(lines, QStringLiteral("ActiveControl：    ")), QStringLiteral("edtName1"));
        QCOMPARE(Line(lines, QStringLiteral("ExceptionClass：   ")), errorClass);
        QVERIFY(Line(lines, QStringLiteral("ExceptionDescribe："))
                    .startsWith(message.section(QLatin1Char('\r'), 0, 0)));
        QCOMPARE(Line(lines, QStringLiteral("CompanyName：      ")),
                 QStringLiteral("明光五金有限公司"));
    } else {
        QCOMPARE(reports_.size(), 0);  // No: nothing further
    }
    // The program goes on: the window is open and the next command runs.
    QVERIFY(window.frm.isVisible());
    // The failed insert must not leave a transaction open.
    QVERIFY(!AppDatabase().InTransaction());
    window.working->click();
    QCOMPARE(window.worked, 1);
    // The working command adds no further prompt.
    QCOMPARE(prompts.Prompts.size(), 1);
}

void ErrorReportTest::abandonedCommandIsSilent() {
    reports_.clear();
    PromptRecorder prompts;
    // EAbort is sent both through a command and straight into the event loop; neither may show a
    // prompt or a report.
    CommandWindow window([] { throw EAbort(); });
    window.frm.show();
    window.failing->click();
    TFailingReceiver receiver;
    QCoreApplication::postEvent(&receiver, new QEvent(QEvent::Type(QEvent::User + 1)));
    QCoreApplication::sendPostedEvents(&receiver, QEvent::User + 1);
    QCOMPARE(prompts.Texts(), QStringList());
    QCOMPARE(reports_.size(), 0);
    window.working->click();
    QCOMPARE(window.worked, 1);
}

void ErrorReportTest::reportWindowSends_data() {
    QTest::addColumn<QByteArray>("answer");  // "-": nobody listens
    QTest::addColumn<bool>("sent");
    QTest::addColumn<QString>("told");
    QTest::newRow("ok") << QByteArray("ok") << true << ReportSentText;
    QTest::newRow("OK in capitals") << QByteArray("OK") << false << "OK";
    QTest::newRow("ok and a line break") << QByteArray("ok\n") << false << "ok\n";
    QTest::newRow("server's reason") << QStringLiteral("报告太长").toUtf8() << false << "报告太长";
    QTest::newRow("no server") << QByteArray("-") << false << PostFailedText;
}

void ErrorReportTest::reportWindowSends() {
    QFETCH(QByteArray, answer);
    QFETCH(bool, sent);
    QFETCH(QString, told);
    server_.Requests.clear();
    server_.Body = answer;
    // With "-", cfg.ini is pointed at an address that refuses connections, and it is restored at
    // the end of the test.
    if (answer == "-") {
        QFile cfg(CfgIniPath());
        QVERIFY(cfg.open(QIODevice::WriteOnly));
        cfg.write("[support]\r\nurl=" + TSupportServer::RefusedUrl().toUtf8() + "\r\n");
    }
    // A report built for a standard error is the window's starting memo; the user's contact line
    // is appended before OK so the check can confirm that the posted Data includes it.
    TBuggerFrm frm(BugReportLines(BugReportFacts(std::runtime_error("坏了"), QDateTime()))
                       .join(QLatin1Char('\n')));
    QCOMPARE(frm.windowTitle(), QStringLiteral("错误与缺陷报告"));
    frm.show();
    frm.memReport1->appendPlainText(QStringLiteral("电话：010-8888"));
    const QString memo = frm.memReport1->toPlainText();
    PromptRecorder prompts;
    frm.OkButton()->click();

    // Exactly one information prompt appears, carrying the sent text, the server's reply or the
    // post failure text.
    QCOMPARE(prompts.Texts(), QStringList{FramePromptText(TPromptKind::Info, told)});
    QCOMPARE(frm.isVisible(), !sent);  // a failed report stays open to retry or cancel
    QCOMPARE(frm.memReport1->toPlainText(), memo);
    if (answer != "-") {
        QCOMPARE(server_.Requests.size(), 1);
        QCOMPARE(server_.LastField(QStringLiteral("Data")), memo);  // with the user's answers
    }
    if (!sent) {
        // If the post failed the window is still open, so Cancel closes it without a second
        // prompt.
        frm.CancelButton()->click();  // Cancel sends nothing
        QVERIFY(!frm.isVisible());
        QCOMPARE(prompts.Prompts.size(), 1);
    }
    if (answer == "-") {
        QFile cfg(CfgIniPath());
        QVERIFY(cfg.open(QIODevice::WriteOnly));
        cfg.write("[support]\r\nurl=" + server_.Url().toUtf8() + "\r\n");
    }
}

LUMORA_UI_TEST_MAIN(ErrorReportTest)
#include "ui_errorreport.moc"
