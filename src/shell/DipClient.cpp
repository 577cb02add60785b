/*
 * Asks the directory service over HTTP for a server's connection parameters and reads its
 * plain-text reply. FetchDipReply waits for the reply, and ParseDipReply turns the body into a
 * TDipReply through DipReplyLines.
 */
#include "shell/DipClient.h"

#include <QEventLoop>
#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QNetworkRequest>
#include <QTimer>
#include <QUrl>

#include "data/Gbk.h"
#include "data/Prompt.h"

QStringList DipReplyLines(const QByteArray& body) {
    QString text = FromUtf8OrGbk(body);
    if (text.isEmpty())
        return {};
    // Only one trailing line ending is dropped, so "a\nb\n" gives two lines rather than a third,
    // empty one.
    if (text.endsWith(QLatin1String("\r\n")))
        text.chop(2);
    else if (text.endsWith(QLatin1Char('\n')))
        text.chop(1);
    QStringList lines = text.split(QLatin1Char('\n'));
    for (QString& line : lines)
        if (line.endsWith(QLatin1Char('\r')))
            line.chop(1);
    return lines;
}

TDipReply ParseDipReply(const QByteArray& body) {
    const QStringList lines = DipReplyLines(body);
    TDipReply reply;
    // The reply must be exactly five lines: server, port, user, password and database, in that
    // order. Anything else leaves Valid false.
    if (lines.size() != 5)
        return reply;
    reply.Valid = true;
    reply.Server = lines[0];
    reply.Port = lines[1];
    reply.User = lines[2];
    reply.Password = lines[3];
    reply.Database = lines[4];
    return reply;
}

TDipReply FetchDipReply(const QString& address, const QString& user, int timeoutMs) {
    QNetworkAccessManager manager;
    QNetworkRequest request(QUrl(QStringLiteral("%1?user=%2").arg(address, user)));
    request.setTransferTimeout(timeoutMs);
    QNetworkReply* reply = manager.get(request);
    QEventLoop loop;
    QObject::connect(reply, &QNetworkReply::finished, &loop, &QEventLoop::quit);
    // The transfer time-out covers a stalled transfer; this one covers the whole request.
    QTimer::singleShot(timeoutMs, reply, &QNetworkReply::abort);
    if (!reply->isFinished())
        loop.exec(QEventLoop::ExcludeUserInputEvents);

    TDipReply result;
    if (reply->error() == QNetworkReply::NoError)
        result = ParseDipReply(reply->readAll());
    else
        ShowInfo(QStringLiteral("无法获得DIP连接信息,请检查网络是否畅通."));
    delete reply;
    return result;
}
