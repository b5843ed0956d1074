/*
 * Answers HTTP requests on loopback from a table of scripted replies. Each connection gets one
 * reply: answer gathers the bytes until the header block is whole, counts the path, looks up its
 * reply and closes. It all runs on Qt signals, so the server's thread needs a running event loop.
 */
#include "testing/local_http/local_http_server.h"

#include <QBuffer>
#include <QImage>
#include <QTcpSocket>

namespace tolvane::test {

LocalHttpServer::LocalHttpServer()
{
    // With no port given the system picks a free one, which url() reads back.
    server_.listen(QHostAddress::LocalHost);
    connect(&server_, &QTcpServer::newConnection, this, [this] {
        // One signal may stand for several waiting connections, so the queue is emptied.
        while (QTcpSocket* socket = server_.nextPendingConnection()) {
            connect(socket, &QTcpSocket::disconnected, socket, &QObject::deleteLater);
            connect(socket, &QTcpSocket::readyRead, this, [this, socket] { answer(socket); });
        }
    });
}

void LocalHttpServer::serve(const QString& path, LocalHttpReply reply)
{
    replies_.insert(path, std::move(reply));
}

QUrl LocalHttpServer::url(const QString& pathAndQuery) const
{
    // The path goes in last, so a "%20" in it is not taken for a placeholder.
    return QUrl(QStringLiteral("http://127.0.0.1:%1%2").arg(server_.serverPort()).arg(pathAndQuery));
}

int LocalHttpServer::requestCount() const
{
    int total = 0;
    for (int count : requests_)
        total += count;
    return total;
}

LocalHttpReply LocalHttpServer::png(const QColor& color, int side)
{
    QImage image(side, side, QImage::Format_ARGB32);
    image.fill(color);
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    image.save(&buffer, "PNG");
    return {200, bytes, {"Content-Type: image/png"}};
}

// Runs on each readyRead, so a request arriving in pieces is collected in the socket's "head"
// property.
void LocalHttpServer::answer(QTcpSocket* socket)
{
    // The request is complete once its header block is; these clients send no body.
    QByteArray head = socket->property("head").toByteArray() + socket->readAll();
    socket->setProperty("head", head);
    if (!head.contains("\r\n\r\n") || socket->property("answered").toBool())
        return;
    // Bytes arriving after the reply are neither answered nor counted again.
    socket->setProperty("answered", true);
    const QList<QByteArray> requestLine = head.left(head.indexOf("\r\n")).split(' ');
    const QString target = requestLine.size() > 1 ? QString::fromLatin1(requestLine[1]) : QString();
    // The query is dropped: "/icon.png?v=2" is counted and answered as "/icon.png".
    const QString path = target.section(u'?', 0, 0);
    // Counted before the lookup, so paths that get a 404 count too.
    ++requests_[path];
    const LocalHttpReply reply = replies_.value(path, LocalHttpReply{404, "not found"});
    QByteArray out = "HTTP/1.0 " + QByteArray::number(reply.status) + " Scripted\r\nConnection: close\r\n";
    for (const QByteArray& header : reply.headers)
        out += header + "\r\n";
    if (reply.sendLength)
        out += "Content-Length: " + QByteArray::number(reply.body.size()) + "\r\n";
    out += "\r\n" + reply.body;
    socket->write(out);
    // Closes only after the pending reply has been written.
    socket->disconnectFromHost();
}

} // namespace tolvane::test
