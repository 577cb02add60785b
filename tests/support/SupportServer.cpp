/*
 * Runs a local HTTP listener that records each complete request and, unless it is set to Silent,
 * answers with the set Status and Body. Incoming bytes build up per socket in a dynamic property
 * until the headers and the Content-Length body have all arrived; only then is the request
 * recorded.
 */
#include "support/SupportServer.h"

#include <QHostAddress>
#include <QTcpServer>
#include <QTcpSocket>
#include <QUrl>

TSupportServer::TSupportServer() : server_(new QTcpServer(this)) {
    // Listens on any free port of the loopback address; Url reports the port that was given.
    server_->listen(QHostAddress::LocalHost);
    connect(server_, &QTcpServer::newConnection, this, [this] {
        while (QTcpSocket* socket = server_->nextPendingConnection())
            connect(socket, &QTcpSocket::readyRead, this, [this, socket] { Read(socket); });
    });
}

TSupportServer::~TSupportServer() = default;

QString TSupportServer::Url() const {
    return QStringLiteral("http://127.0.0.1:%1/back.asp").arg(server_->serverPort());
}

QString TSupportServer::RefusedUrl() {
    QTcpServer probe;
    probe.listen(QHostAddress::LocalHost);
    const quint16 port = probe.serverPort();
    probe.close();  // the port is free again: a connection to it is refused
    return QStringLiteral("http://127.0.0.1:%1/back.asp").arg(port);
}

void TSupportServer::Read(QTcpSocket* socket) {
    QByteArray data = socket->property("received").toByteArray() + socket->readAll();
    socket->setProperty("received", data);
    // Worked example: if the headers end at byte 120 and Content-Length is 30, Read waits until
    // 154 bytes have arrived.
    const qsizetype headEnd = data.indexOf("\r\n\r\n");
    if (headEnd < 0)
        return;
    const QByteArray head = data.left(headEnd);
    qsizetype length = 0;
    for (const QByteArray& line : head.split('\n')) {
        const QByteArray trimmed = line.trimmed();
        if (trimmed.toLower().startsWith("content-length:"))
            length = trimmed.mid(15).trimmed().toLongLong();
    }
    if (data.size() < headEnd + 4 + length)
        return;  // more of the body is on its way
    Requests.append({head, data.mid(headEnd + 4, length)});
    // The buffer is cleared so that a later request on the same socket starts fresh.
    socket->setProperty("received", QByteArray());
    if (Silent)
        return;
    socket->write("HTTP/1.1 " + QByteArray::number(Status) + " Answer\r\n" +
                  "Content-Type: text/plain; charset=utf-8\r\nContent-Length: " +
                  QByteArray::number(Body.size()) + "\r\nConnection: close\r\n\r\n" + Body);
    socket->disconnectFromHost();
}

// Only the last request is searched, and the first field with a matching decoded name wins.
QString TSupportServer::LastField(const QString& name) const {
    if (Requests.isEmpty())
        return QString();
    for (const QByteArray& pair : Requests.last().Body.split('&')) {
        const qsizetype eq = pair.indexOf('=');
        if (QUrl::fromPercentEncoding(pair.left(eq)) == name)
            return QUrl::fromPercentEncoding(pair.mid(eq + 1));
    }
    return QString();
}
