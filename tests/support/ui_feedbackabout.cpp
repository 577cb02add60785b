/*
 * Checks the feedback form, its offer at program exit and the about box, using real windows over a
 * fresh database and a cfg.ini aimed at a test server. Key 0 of the keyvalue table holds whether
 * the form is offered at exit: it is read directly with SQL and written through AppKeyValue2.
 * Modal windows opened by actions are answered by OnModal timers, and init resets company and
 * operator data before every test. The desktop opener and the company dialog are swapped out where
 * a test must see what they are given.
 */
#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QDir>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QSqlQuery>
#include <QTemporaryDir>
#include <QTimer>
#include <QtTest/QTest>
#include <memory>

#include "data/Company.h"
#include "data/KeyValue2.h"
#include "data/LoadAppSettings.h"
#include "data/Operator.h"
#include "shell/AppIdentity.h"
#include "shell/ProgramFolder.h"
#include "shell/ui/main1Frm.h"
#include "support/FeedbackText.h"
#include "support/SupportMessages.h"
#include "support/SupportServer.h"
#include "support/UiTestMain.h"
#include "support/ui/FeedbackFrm.h"
#include "support/ui/aboutFrm.h"
#include "widgets/ui/DesktopOpen.h"

namespace {

// Reads key 0 from the table itself rather than through AppKeyValue2; a missing row counts as
// false.
bool StoredFeedbackPrompt() {
    QSqlQuery q = AppDatabase().NewQuery();
    AppDatabase().RunQuery(q, QStringLiteral("select Vbool from keyvalue where KeyId=0"), {}, {},
                           true);
    return q.next() && q.value(0).toBool();
}

// Closes AppKeyValue2 before writing key 0, as the exit test also does before each window.
void SetStoredFeedbackPrompt(bool on) {
    AppKeyValue2().Close();
    AppKeyValue2().SetFeedbackPrompt(on);
}

// Answers the next modal window of type T with `handle` once it is shown, counting how
// often, for as long as the returned watch is kept.
template <typename T>
std::shared_ptr<bool> OnModal(int* seen, std::function<void(T*)> handle,
                              std::shared_ptr<bool> watch = std::make_shared<bool>(true)) {
    // Polls every millisecond until a modal of type T is active, then handles it once. The timer
    // holds only a weak reference, so dropping or replacing the returned watch stops the polling.
    QTimer::singleShot(1, [seen, handle, weak = std::weak_ptr<bool>(watch)] {
        const std::shared_ptr<bool> watching = weak.lock();
        if (!watching)
            return;
        auto* window = qobject_cast<T*>(QApplication::activeModalWidget());
        if (!window) {
            // The same watch is passed on, so the whole chain stops once the caller lets it go.
            OnModal<T>(seen, handle, watching);  // not shown yet
            return;
        }
        ++*seen;
        handle(window);
    });
    return watch;
}

// The company window as the about box opens it: remembers whether it was read-only.
class TRecordingCompanyDialog : public TCompanyDialog {
public:
    QList<bool> ReadOnly;
    // Records the read-only flag of each call and returns false without showing anything.
    bool Execute(TCompany&, bool readOnly) override {
        ReadOnly.append(readOnly);
        return false;
    }
};

}  // namespace

// The feedback form (filled from the company, key 0 at every click, the post and what it
// tells), its offer at exit governed by key 0, and the about box with its two actions.
class FeedbackAboutTest : public QObject {
    Q_OBJECT
private slots:
    void initTestCase();
    void cleanupTestCase();
    void init();
    void formOpensFromCompanyAndKey0_data();
    void formOpensFromCompanyAndKey0();
    void checkBoxWritesKey0AtEveryClick();
    void submitTellsAndCloses_data();
    void submitTellsAndCloses();
    void offeredAtExitByKey0();
    void aboutBox();
    void aboutUserInfoByRight_data();
    void aboutUserInfoByRight();
    void helpMenuOpensThem();

private:
    void WriteCfg(const QString& url);

    QTemporaryDir folder_;
    TSupportServer server_;
    QString connection_;
};

void FeedbackAboutTest::WriteCfg(const QString& url) {
    QFile cfg(CfgIniPath());
    QVERIFY(cfg.open(QIODevice::WriteOnly));
    cfg.write("[support]\r\nurl=" + url.toUtf8() + "\r\n");
}

void FeedbackAboutTest::initTestCase() {
    QVERIFY(OpenFreshTestDatabase(AppDatabase()));
    connection_ = AppDatabase().ConnectionString();
    LoadAppSettings();
    // Adds an operator li with empty rights next to sa, for the read-only case of the about test.
    AppDatabase().Execute(QStringLiteral(
        "insert into operator(LoginId, [Password], Rights, Menus) values ('li', '', '', '')"));
    SetProgramFolder(folder_.path());
    WriteCfg(server_.Url());
}

void FeedbackAboutTest::cleanupTestCase() {
    SetProgramFolder(QString());
}

void FeedbackAboutTest::init() {
    // The exit test can leave the database disconnected after the main window shuts down, so each
    // test reconnects first.
    if (!AppDatabase().Connected())
        QVERIFY(AppDatabase().TryConnect(connection_, nullptr));
    AppOperator().Load(QStringLiteral("sa"));
    TCompany& company = AppCompany();
    company.CompanyName = QStringLiteral("明光五金有限公司");
    company.Address = QStringLiteral("解放路1号");
    company.Zip = QStringLiteral("100000");
    company.Manager = QStringLiteral("王明");
    company.Tel = QStringLiteral("010-1234");
    server_.Requests.clear();
    server_.Body = "ok";
}

void FeedbackAboutTest::formOpensFromCompanyAndKey0_data() {
    QTest::addColumn<bool>("key0");
    QTest::newRow("shown at exit") << true;
    QTest::newRow("not shown at exit") << false;
}

void FeedbackAboutTest::formOpensFromCompanyAndKey0() {
    QFETCH(bool, key0);
    SetStoredFeedbackPrompt(key0);
    TFeedbackFrm frm;
    QCOMPARE(frm.windowTitle(), QStringLiteral("用户反馈表"));
    QCOMPARE(frm.OkButton()->text(), QStringLiteral("提交(&S)"));
    QCOMPARE(frm.edtCompany1->text(), QStringLiteral("明光五金有限公司"));
    QCOMPARE(frm.edtAddress1->text(), QStringLiteral("解放路1号"));
    QCOMPARE(frm.edtZip1->text(), QStringLiteral("100000"));
    QCOMPARE(frm.edtLinkman1->text(), QStringLiteral("王明"));
    QCOMPARE(frm.edtLinkTel1->text(), QStringLiteral("010-1234"));
    QCOMPARE(frm.edtEmail1->text(), QString());
    QCOMPARE(frm.memNote1->toPlainText(), QString());
    QCOMPARE(frm.chkShowAtExit1->isChecked(), key0);
}

void FeedbackAboutTest::checkBoxWritesKey0AtEveryClick() {
    SetStoredFeedbackPrompt(true);
    TFeedbackFrm frm;
    frm.show();
    // Starting from true, each click flips the box and the stored value must follow at once:
    // false, true, false.
    for (bool expected : {false, true, false}) {
        frm.chkShowAtExit1->click();
        QCOMPARE(StoredFeedbackPrompt(), expected);
    }
    frm.CancelButton()->click();  // Cancel keeps what the clicks wrote
    QCOMPARE(StoredFeedbackPrompt(), false);
}

void FeedbackAboutTest::submitTellsAndCloses_data() {
    QTest::addColumn<QByteArray>("answer");  // "-": nobody listens
    QTest::addColumn<QString>("told");
    QTest::newRow("ok") << QByteArray("ok") << FeedbackSentText;
    QTest::newRow("OK in capitals") << QByteArray("OK") << "OK";
    QTest::newRow("ok and a line break") << QByteArray("ok\n") << "ok\n";
    QTest::newRow("no server") << QByteArray("-") << PostFailedText;
}

void FeedbackAboutTest::submitTellsAndCloses() {
    QFETCH(QByteArray, answer);
    QFETCH(QString, told);
    server_.Body = answer;
    // A refused address makes the post fail; cfg.ini is written back before returning so later
    // rows reach the server.
    if (answer == "-")
        WriteCfg(TSupportServer::RefusedUrl());
    TFeedbackFrm frm;
    frm.show();
    frm.memNote1->setPlainText(QStringLiteral("希望增加条码打印"));
    frm.edtEmail1->setText(QStringLiteral("wm@example.com"));
    // The fields are taken before OK so the posted Data can be compared with the text they
    // produce.
    const TFeedbackFields fields = frm.Fields();
    PromptRecorder prompts;
    frm.OkButton()->click();
    QCOMPARE(prompts.Texts(), QStringList{FramePromptText(TPromptKind::Info, told)});
    QVERIFY(!frm.isVisible());  // closed whether it was sent or not
    if (answer == "-") {
        WriteCfg(server_.Url());
        return;
    }
    QCOMPARE(server_.Requests.size(), 1);
    QCOMPARE(server_.LastField(QStringLiteral("Data")), FeedbackText(fields));
    QVERIFY(FeedbackText(fields).contains(QStringLiteral("        Email: wm@example.com\r\n")));
}

void FeedbackAboutTest::offeredAtExitByKey0() {
    // First exit with key 0 on: the form comes; the user unticks its box and cancels.
    // Second exit: no form.
    SetStoredFeedbackPrompt(true);
    // The first pass expects the form and unticks key 0 in it; the second pass, with key 0 now
    // off, expects none. The database is reconnected on each pass when the previous shutdown left
    // it disconnected.
    for (bool expected : {true, false}) {
        if (!AppDatabase().Connected())
            QVERIFY(AppDatabase().TryConnect(connection_, nullptr));
        AppKeyValue2().Close();
        int seen = 0;
        bool mainHidden = false;
        auto* window = new Tmain1Frm;
        window->show();
        const auto watch = OnModal<TFeedbackFrm>(&seen, [&](TFeedbackFrm* frm) {
            // Records whether the main window was already hidden when the form appeared.
            mainHidden = !window->isVisible();
            QCOMPARE(frm->chkShowAtExit1->isChecked(), true);
            frm->chkShowAtExit1->click();
            frm->CancelButton()->click();
        });
        PromptRecorder prompts;
        window->close();
        // Closing must complete the shutdown before the window is deleted here.
        QVERIFY(window->IsShutDown());
        delete window;
        QCOMPARE(seen, expected ? 1 : 0);
        if (expected)
            QVERIFY(mainHidden);
        QCOMPARE(server_.Requests.size(), 0);  // cancelled: nothing sent
        QTest::qWait(20);                      // no stray handler left for a later modal
    }
    // Reconnects unconditionally because the last exit may have disconnected, then checks that key
    // 0 stayed off.
    QVERIFY(AppDatabase().TryConnect(connection_, nullptr));
    QCOMPARE(StoredFeedbackPrompt(), false);
}

void FeedbackAboutTest::aboutBox() {
    QTemporaryDir opened;
    const QString record = QDir(opened.path()).filePath(QStringLiteral("opened.txt"));
    // sh -c takes the argument after the script as $0, so the opened path is written into the
    // record file.
    SetDesktopOpener(QStringLiteral("sh"),
                     {QStringLiteral("-c"), QStringLiteral("printf %s \"$0\" > '%1'").arg(record)});
    TaboutFrm frm;
    QCOMPARE(frm.windowTitle(), QStringLiteral("关于..."));
    QCOMPARE(frm.lblProductName1->text(), AppTitle);
    QCOMPARE(frm.lblVersion1->text(), AppEdition + QLatin1Char(' ') + AppBuild());
    QCOMPARE(frm.lblProductCode1->text(), QStringLiteral("QZCK"));
    QVERIFY(frm.lblPath1->text().contains(QDir::toNativeSeparators(folder_.path())));
    QCOMPARE(frm.lblDataSource1->text(), AppDatabase().GetDataSource());
    QVERIFY(!frm.lblDataSource1->text().isEmpty());
    frm.show();
    emit frm.lblPath1->linkActivated(QStringLiteral("folder"));
    // The opener runs as its own process, so the test waits for the file instead of checking once.
    QTRY_VERIFY(QFile::exists(record));
    QFile file(record);
    QVERIFY(file.open(QIODevice::ReadOnly));
    QCOMPARE(QString::fromUtf8(file.readAll()), folder_.path());
    // Restores the usual opener for later tests.
    SetDesktopOpener(QStringLiteral("xdg-open"));
}

void FeedbackAboutTest::aboutUserInfoByRight_data() {
    QTest::addColumn<QString>("login");
    QTest::addColumn<bool>("readOnly");
    QTest::newRow("sa may change it") << "sa" << false;
    QTest::newRow("without right 10000 only reads it") << "li" << true;
}

void FeedbackAboutTest::aboutUserInfoByRight() {
    QFETCH(QString, login);
    QFETCH(bool, readOnly);
    AppOperator().Load(login);
    TRecordingCompanyDialog dialog;
    // The recording dialog is installed only around the click and removed before the checks, so a
    // failing check cannot leave a pointer to this local object behind.
    SetCompanyDialog(&dialog);
    TaboutFrm frm;
    frm.show();
    frm.btnUserInfo1->click();
    SetCompanyDialog(nullptr);
    // Exactly one dialog call: read-only for li, who has no rights, and writable for sa.
    QCOMPARE(dialog.ReadOnly, QList<bool>{readOnly});
    QVERIFY(frm.isVisible());
}

void FeedbackAboutTest::helpMenuOpensThem() {
    Tmain1Frm window;
    window.show();
    int abouts = 0;
    // Reassigning watch below releases this handler, so it cannot answer the feedback form.
    auto watch = OnModal<TaboutFrm>(&abouts, [](TaboutFrm* frm) { frm->CloseButton()->click(); });
    window.EntryAction(QStringLiteral("mnuAbout1"))->trigger();
    QCOMPARE(abouts, 1);
    int feedbacks = 0;
    watch =
        OnModal<TFeedbackFrm>(&feedbacks, [](TFeedbackFrm* frm) { frm->CancelButton()->click(); });
    window.EntryAction(QStringLiteral("mnuFeedback1"))->trigger();
    QCOMPARE(feedbacks, 1);
    QCOMPARE(window.EntryAction(QStringLiteral("mnuFeedback1"))->text(),
             QStringLiteral("用户反馈..."));
}

LUMORA_UI_TEST_MAIN(FeedbackAboutTest)
#include "ui_feedbackabout.moc"
