/*
 * Checks the text helpers behind the error report and feedback windows against fixed expected
 * output. Report facts are built from a caught exception and a time, then some fields are
 * overwritten so the lines no longer depend on the machine. The class and message names are
 * checked for database, standard, namespaced and abort exceptions. The system line is checked from
 * given parts and also against the running machine's uname and /etc/os-release.
 */
#include <sys/utsname.h>

#include <QFile>
#include <QRegularExpression>
#include <QtTest/QTest>
#include <stdexcept>

#include "data/Abort.h"
#include "data/Company.h"
#include "data/Database.h"
#include "support/BugReport.h"
#include "support/FeedbackText.h"
#include "support/TestSupport.h"

namespace stock {
// Lives in a namespace so the test can check that the class name in the report keeps its namespace
// prefix.
struct EStockFault : std::logic_error {
    using std::logic_error::logic_error;
};
}  // namespace stock

// The texts the support windows send: the error report line by line, the names it gives an
// error and the system, and the feedback text.
class BugReportTest : public QObject {
    Q_OBJECT
private slots:
    void reportOfAFailedStatement();
    void errorClassAndMessage_data();
    void errorClassAndMessage();
    void osDescription_data();
    void osDescription();
    void runningSystem();
    void feedbackText();
};

void BugReportTest::reportOfAFailedStatement() {
    // The company name is global state that the report reads; it is cleared at the end so later
    // tests see none.
    AppCompany().CompanyName = QStringLiteral("明光五金有限公司");
    const EDatabaseError error(QStringLiteral("UNIQUE constraint failed\r\ninsert into house"));
    TBugReportFacts facts = BugReportFacts(error, QDateTime(QDate(2026, 3, 5), QTime(8, 4, 9)));
    // Os, ActiveForm and ActiveControl are set by hand after BugReportFacts, so the expected lines
    // do not depend on the host or on which window has focus.
    facts.Os = QStringLiteral("Debian GNU/Linux 12 (bookworm), Linux 6.1.0");
    facts.ActiveForm = QStringLiteral("HouseListFrm");
    facts.ActiveControl = QStringLiteral("grdHouse1");
    const QStringList expected = {
        "运行期异常：",
        "=========================================",
        "ProductName：      Lumora仓库管理系统",
        "ProductVersion：   单机版 3.62.130115 Build130115",
        "OS：               Debian GNU/Linux 12 (bookworm), Linux 6.1.0",
        "CompanyName：      明光五金有限公司",
        "ActiveForm：       HouseListFrm",
        "ActiveControl：    grdHouse1",
        "ExceptionClass：   EDatabaseError",
        "ExceptionDescribe：UNIQUE constraint failed\r\ninsert into house",
        "ExceptionTime：    2026-03-05 08:04:09",
        "=========================================",
        "",
        "请您选择描述以下问题：",
        "-----------------------------------------",
        "1.出现以异常时,您曾做过哪些操作?",
        "2.您认为是什么原因导致此异常的发生?",
        "3.此异常是否经常发生,是否有规律性?",
        "4.以及其他您需要描述的问题：",
        "",
        "请留下联系方式,以便我们能及时与您联系并请教：",
        "-----------------------------------------",
        "电话：",
        "电子邮件：",
        "QQ：",
        "MSN：",
    };
    const QStringList lines = BugReportLines(facts);
    // The sizes are compared first, then each line, so a mismatch names the first line that
    // differs instead of one long joined text.
    QCOMPARE(lines.size(), expected.size());
    for (int i = 0; i < expected.size(); ++i)
        QCOMPARE(lines[i], expected[i]);
    AppCompany().CompanyName.clear();
}

// kind picks what errorClassAndMessage throws: 0 a database error, 1 a standard error, 2 the
// namespaced class, anything else EAbort, whose message column gives the text it must carry.
void BugReportTest::errorClassAndMessage_data() {
    QTest::addColumn<int>("kind");
    QTest::addColumn<QString>("className");
    QTest::addColumn<QString>("message");
    QTest::newRow("failed statement") << 0 << "EDatabaseError"
                                      << "拒绝\r\nupdate operator";
    QTest::newRow("standard error") << 1 << "std::runtime_error"
                                    << "文件损坏";
    QTest::newRow("own class in a namespace") << 2 << "stock::EStockFault"
                                              << "库存为负";
    QTest::newRow("abandoned command") << 3 << "EAbort"
                                       << "command abandoned";
}

void BugReportTest::errorClassAndMessage() {
    QFETCH(int, kind);
    QFETCH(QString, className);
    QFETCH(QString, message);
    // Every branch throws, so only the catch block runs the checks; each of the four kinds has to
    // be catchable as std::exception to reach them.
    try {
        switch (kind) {
            case 0:
                throw EDatabaseError(message);
            case 1:
                throw std::runtime_error(message.toStdString());
            case 2:
                throw stock::EStockFault(message.toStdString());
            default:
                throw EAbort();
        }
    } catch (const std::exception& e) {
        QCOMPARE(ErrorClassName(e), className);
        QCOMPARE(ErrorMessage(e), message);
        // BugReportFacts must agree with ErrorClassName and ErrorMessage; the time passed here is
        // not checked.
        const TBugReportFacts facts = BugReportFacts(e, QDateTime::currentDateTime());
        QCOMPARE(facts.ExceptionClass, className);
        QCOMPARE(facts.ExceptionDescribe, message);
    }
}

// Each row gives what os-release and uname would report; an empty part is left out together with
// its comma, Unknown stands for all parts empty, and the kernel type appears capitalized.
void BugReportTest::osDescription_data() {
    QTest::addColumn<QString>("product");
    QTest::addColumn<QString>("kernelType");
    QTest::addColumn<QString>("kernelVersion");
    QTest::addColumn<QString>("expected");
    QTest::newRow("distribution and kernel")
        << "Debian GNU/Linux 12 (bookworm)"
        << "linux"
        << "6.1.0-18-amd64"
        << "Debian GNU/Linux 12 (bookworm), Linux 6.1.0-18-amd64";
    QTest::newRow("no os-release") << ""
                                   << "linux"
                                   << "5.10.0"
                                   << "Linux 5.10.0";
    QTest::newRow("kernel unknown") << "Ubuntu 24.04 LTS"
                                    << ""
                                    << ""
                                    << "Ubuntu 24.04 LTS";
    QTest::newRow("nothing known") << ""
                                   << ""
                                   << ""
                                   << "Unknown";
}

void BugReportTest::osDescription() {
    QFETCH(QString, product);
    QFETCH(QString, kernelType);
    QFETCH(QString, kernelVersion);
    QFETCH(QString, expected);
    QCOMPARE(OsDescription(product, kernelType, kernelVersion), expected);
}

void BugReportTest::runningSystem() {
    // The line names the distribution of os-release and the kernel release of uname(2).
    const QString os = RunningOsDescription();
    utsname names{};
    QCOMPARE(uname(&names), 0);
    QVERIFY2(os.endsWith(QString::fromUtf8(names.release)), qPrintable(os));
    QFile release(QStringLiteral("/etc/os-release"));
    if (!release.open(QIODevice::ReadOnly))
        QSKIP("this system has no /etc/os-release");
    // Matches the PRETTY_NAME line with or without quotes, and the capture stops at a quote or a
    // line end; when no such line exists, only the kernel part is checked.
    const QRegularExpression pretty(QStringLiteral("^PRETTY_NAME=\"?([^\"\\n]*)\"?$"),
                                    QRegularExpression::MultilineOption);
    const QRegularExpressionMatch match = pretty.match(QString::fromUtf8(release.readAll()));
    if (match.hasMatch())
        QVERIFY2(os.startsWith(match.captured(1) + QStringLiteral(", Linux ")), qPrintable(os));
}

void BugReportTest::feedbackText() {
    TFeedbackFields fields;
    fields.Company = QStringLiteral("明光五金");
    fields.Address = QStringLiteral("解放路1号");
    fields.Zip = QStringLiteral("100000");
    fields.Linkman = QStringLiteral("王明");
    fields.LinkTel = QStringLiteral("010-1234");
    fields.Email = QStringLiteral("wm@example.com");
    fields.Note = QStringLiteral("希望增加条码打印\n谢谢");
    // Each label is padded to thirteen characters before the colon, every line ends in CR LF, and
    // the note sits between two dashed rules with its own line breaks kept as they are.
    QCOMPARE(FeedbackText(fields),
             QStringLiteral("      Company: 明光五金\r\n"
                            "      Address: 解放路1号\r\n"
                            "          Zip: 100000\r\n"
                            "      Linkman: 王明\r\n"
                            "      LinkTel: 010-1234\r\n"
                            "        Email: wm@example.com\r\n"
                            "         Note: \r\n"
                            "---------------------------------------------\r\n"
                            "希望增加条码打印\n谢谢\r\n"
                            "---------------------------------------------\r\n"));
}

LUMORA_TEST_MAIN(BugReportTest)
#include "tst_bugreport.moc"
