#pragma once

#include <QByteArray>
#include <QList>
#include <QPair>
#include <QString>

// What a form post came back with. The support server says "ok", exactly those two letters,
// when it took the post; anything else it answers is its reason, shown to the user.
struct THttpResult {
    bool Success = false;
    QString Reply;  // the answer's body; empty when the post did not get through
};

// Posts form fields to the support endpoint as an HTML form (URL-encoded UTF-8) and waits for
// the answer, never longer than TimeoutMs: a dead server cannot hang the program. Transport
// failures (no connection, time-out, an HTTP error status) are never thrown; they give a
// failed result with an empty reply.
class THttper {
public:
    void AddField(const QString& name, const QString& value);
    const QList<QPair<QString, QString>>& Fields() const { return fields_; }
    // The request body: name=value pairs joined by "&", every byte but the unreserved ones
    // percent-encoded (a "+" in a value is "%2B", never a space).
    QByteArray FormBody() const;

    // Posts to url, or to the built-in endpoint when url is empty.
    THttpResult Post(const QString& url) const;

    int TimeoutMs = 15000;

private:
    QList<QPair<QString, QString>> fields_;
};

// The built-in support endpoint, used when cfg.ini names none.
extern const QString DefaultSupportUrl;
// The endpoint the support windows post to: the key url of section [support] in cfg.ini,
// else the built-in one.
QString SupportUrl();
