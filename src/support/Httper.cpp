/*
 * Sends form data to the support endpoint. Fields gathered by AddField are encoded by FormBody.
 * Post then posts them and blocks in a local event loop until the reply finishes or a timer aborts
 * it, and reads the answer as UTF-8 or GBK. SupportUrl picks the endpoint from cfg.ini.
 */
#include "support/Httper.h"

#include <QEventLoop>
#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QNetworkRequest>
#include <QTimer>
#include <QUrl>

#include "data/Gbk.h"
#include "shell/IniFile.h"
#include "shell/ProgramFolder.h"

// A reserved name that resolves nowhere: an installation names its real endpoint in cfg.ini.
const QString DefaultSupportUrl = QStringLiteral("https://support.lumora.example/back.asp");

void THttper::AddField(const QString& name, const QString& value) {
    fields_.append({name, value});
}

QByteArray THttper::FormBody() const {
    QByteArray body;
    // Fields go out in the order added, duplicates included, and no fields give an empty body.
    // Example: ("Data", "a b+c") gives Data=a%20b%2Bc.
    for (const auto& [name, value] : fields_) {
        if (!body.isEmpty())
            body += '&';
        body += QUrl::toPercentEncoding(name) + '=' + QUrl::toPercentEncoding(value);
    }
    return body;
}

THttpResult THttper::Post(const QString& url) const {
    QNetworkAccessManager manager;
    QNetworkRequest request(QUrl(url.isEmpty() ? DefaultSupportUrl : url));
    request.setHeader(QNetworkRequest::ContentTypeHeader,
                      QByteArrayLiteral("application/x-www-form-urlencoded"));
    request.setTransferTimeout(TimeoutMs);
    QNetworkReply* reply = manager.post(request, FormBody());
    QEventLoop loop;
    QObject::connect(reply, &QNetworkReply::finished, &loop, &QEventLoop::quit);
    // The transfer time-out covers a stalled transfer; this one the whole request, a server
    // that keeps trickling bytes included.
    QTimer::singleShot(TimeoutMs, reply, &QNetworkReply::abort);
    // A reply that has already finished will not emit finished again, so the loop is entered only
    // while it is still running. User input is held back meanwhile.
    if (!reply->isFinished())
        loop.exec(QEventLoop::ExcludeUserInputEvents);

    THttpResult result;
    if (reply->error() == QNetworkReply::NoError) {
        const QByteArray body = reply->readAll();
        result.Success = body == "ok";
        result.Reply = FromUtf8OrGbk(body);
    }
    // Deleted here, before the local manager that made it goes out of scope.
    delete reply;
    return result;
}

QString SupportUrl() {
    const TIniFile ini(CfgIniPath());
    const QString url = ini.ReadString(QStringLiteral("support"), QStringLiteral("url")).trimmed();
    return url.isEmpty() ? DefaultSupportUrl : url;
}
