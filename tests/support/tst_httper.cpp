/*
 * Exercises THttper against a TSupportServer the test starts itself, which records each request
 * and answers with a chosen status and body. The rows pin down how an answer maps to success and
 * reply text. A refused or unanswered post must return within the timeout with an empty reply.
 * Form encoding has to survive reserved characters, and the support URL is read from cfg.ini in
 * the program folder.
 */
#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QtTest/QTest>

#include "data/Gbk.h"
#include "shell/ProgramFolder.h"
#include "support/Httper.h"
#include "support/SupportServer.h"
#include "support/TestSupport.h"

// The form poster against a server the test runs itself: only the answer "ok" is success,
// every other answer comes back as the reply to show, and a post that does not get through
// fails with an empty reply instead of hanging the program.
class HttperTest : public QObject {
    Q_OBJECT
private slots:
    void answers_data();
    void answers();
    void failedTransport_data();
    void failedTransport();
    void formBodyKeepsEveryCharacter();
    void endpointFromCfgIni_data();
    void endpointFromCfgIni();
};

void HttperTest::answers_data() {
    QTest::addColumn<int>("status");
    QTest::addColumn<QByteArray>("body");
    QTest::addColumn<bool>("success");
    QTest::addColumn<QString>("reply");
    // Success needs status 200 and a body of exactly ok; any other 200 body comes back decoded as
    // the reply, whether it was sent in UTF-8 or GBK.
    QTest::newRow("ok") << 200 << QByteArray("ok") << true << "ok";
    QTest::newRow("OK in capitals") << 200 << QByteArray("OK") << false << "OK";
    QTest::newRow("ok and a line break") << 200 << QByteArray("ok\n") << false << "ok\n";
    QTest::newRow("ok and CR LF") << 200 << QByteArray("ok\r\n") << false << "ok\r\n";
    QTest::newRow("blank before ok") << 200 << QByteArray(" ok") << false << " ok";
    QTest::newRow("empty answer") << 200 << QByteArray() << false << "";
    QTest::newRow("server's reason in UTF-8")
        << 200 << QStringLiteral("服务器维护中").toUtf8() << false << "服务器维护中";
    QTest::newRow("server's reason in GBK")
        << 200 << GbkBytes(QStringLiteral("服务器维护中")) << false << "服务器维护中";
    // An error page is no answer of the support service: the post failed.
    QTest::newRow("HTTP error status with ok") << 500 << QByteArray("ok") << false << "";
    QTest::newRow("not found") << 404 << QByteArray("<html>Not Found</html>") << false << "";
}

void HttperTest::answers() {
    QFETCH(int, status);
    QFETCH(QByteArray, body);
    QFETCH(bool, success);
    QFETCH(QString, reply);
    TSupportServer server;
    server.Status = status;
    server.Body = body;
    THttper httper;
    httper.AddField(QStringLiteral("Data"), QStringLiteral("报告"));
    // One post per row; the checks after it confirm the request line, the form content type and
    // that the field arrived decoded.
    const THttpResult result = httper.Post(server.Url());
    QCOMPARE(result.Success, success);
    QCOMPARE(result.Reply, reply);
    QCOMPARE(server.Requests.size(), 1);
    QVERIFY(server.Requests[0].Head.startsWith("POST /back.asp "));
    QVERIFY(server.Requests[0].Head.toLower().contains(
        "content-type: application/x-www-form-urlencoded"));
    QCOMPARE(server.LastField(QStringLiteral("Data")), QStringLiteral("报告"));
}

void HttperTest::failedTransport_data() {
    QTest::addColumn<bool>("silentServer");
    QTest::newRow("connection refused") << false;
    QTest::newRow("server never answers") << true;
}

void HttperTest::failedTransport() {
    QFETCH(bool, silentServer);
    TSupportServer server;
    server.Silent = true;
    THttper httper;
    // A short timeout keeps the silent-server row from stalling; the post must give up and report
    // failure with an empty reply.
    httper.TimeoutMs = 500;
    httper.AddField(QStringLiteral("Data"), QStringLiteral("x"));
    // RefusedUrl gives an address where nothing accepts the connection, so the first row fails
    // before any request is recorded.
    const THttpResult result =
        httper.Post(silentServer ? server.Url() : TSupportServer::RefusedUrl());
    QVERIFY(!result.Success);
    QCOMPARE(result.Reply, QString());
    if (silentServer)
        QCOMPARE(server.Requests.size(), 1);  // it got the post and kept quiet
}

void HttperTest::formBodyKeepsEveryCharacter() {
    // The value mixes the form separators &, = and +, a percent sign, CR LF, a tab, quotes and
    // non-ASCII text, so each must be escaped and then decoded back unchanged.
    const QString data = QStringLiteral("1+1=2 & 100%\r\n电话：010-12345678?a=b;c\t\"引号\"");
    THttper httper;
    httper.AddField(QStringLiteral("Data"), data);
    httper.AddField(QStringLiteral("Kind"), QStringLiteral("bug"));
    const QByteArray body = httper.FormBody();
    // A "+" in a value is sent encoded: the server would read a raw "+" as a blank.
    QVERIFY2(!body.contains('+') && body.contains("%2B"), body.constData());
    // Only the separator between the two fields may stay a raw &; the & inside Data has to be
    // escaped.
    QCOMPARE(body.count('&'), 1);
    QVERIFY(body.endsWith("&Kind=bug"));
    TSupportServer server;
    QVERIFY(httper.Post(server.Url()).Success);
    QCOMPARE(server.LastField(QStringLiteral("Data")), data);
    QCOMPARE(server.LastField(QStringLiteral("Kind")), QStringLiteral("bug"));
}

void HttperTest::endpointFromCfgIni_data() {
    QTest::addColumn<QByteArray>("cfg");  // "-": no cfg.ini
    QTest::addColumn<QString>("url");
    QTest::newRow("no cfg.ini") << QByteArray("-") << DefaultSupportUrl;
    QTest::newRow("no support section")
        << QByteArray("[db]\r\nproviderIdx=1\r\n") << DefaultSupportUrl;
    // An empty url value falls back to the default just like a missing one; the configured row
    // spells the section [Support], so the section name matches whatever its case.
    QTest::newRow("empty key") << QByteArray("[support]\r\nurl=\r\n") << DefaultSupportUrl;
    QTest::newRow("configured")
        << QByteArray("[db]\r\nproviderIdx=1\r\n[Support]\r\nurl=http://help.example.net/r\r\n")
        << "http://help.example.net/r";
}

void HttperTest::endpointFromCfgIni() {
    QFETCH(QByteArray, cfg);
    QFETCH(QString, url);
    QTemporaryDir dir;
    SetProgramFolder(dir.path());
    if (cfg != "-") {
        QFile file(QDir(dir.path()).filePath(QStringLiteral("cfg.ini")));
        QVERIFY(file.open(QIODevice::WriteOnly));
        file.write(cfg);
    }
    QCOMPARE(SupportUrl(), url);
    // Resets the program folder so later tests do not read the temporary directory, which is
    // removed when dir goes out of scope.
    SetProgramFolder(QString());
}

LUMORA_TEST_MAIN(HttperTest)
#include "tst_httper.moc"
