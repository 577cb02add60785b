#pragma once

#include <QByteArray>
#include <QList>
#include <QObject>
#include <QString>

class QTcpServer;
class QTcpSocket;

// A small HTTP server on 127.0.0.1 for the support posts: it keeps every request it got and
// answers each with Status and Body, or, with Silent, reads the request and never answers.
class TSupportServer : public QObject {
    Q_OBJECT
public:
    TSupportServer();
    ~TSupportServer() override;

    QString Url() const;  // "http://127.0.0.1:PORT/back.asp"
    // A URL on 127.0.0.1 where nobody listens (a refused connection).
    static QString RefusedUrl();

    int Status = 200;
    QByteArray Body = "ok";
    bool Silent = false;

    struct Request {
        QByteArray Head;  // request line and headers
        QByteArray Body;
    };
    QList<Request> Requests;
    // The value of a form field in the last request's body, decoded; empty when none.
    QString LastField(const QString& name) const;

private:
    void Read(QTcpSocket* socket);

    QTcpServer* server_;
};
