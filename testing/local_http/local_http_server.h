#pragma once

// A loopback HTTP server for clients that fetch from the network: each path answers with a
// scripted reply, every request is counted by path, and the connection closes after the reply.
//
//   LocalHttpServer http;
//   http.serve("/icon.png", LocalHttpServer::png(Qt::red));
//   loader.load(http.url("/icon.png"), ...);
//   EXPECT_EQ(http.requestsFor("/icon.png"), 1);

#include <QByteArray>
#include <QColor>
#include <QHash>
#include <QList>
#include <QTcpServer>
#include <QUrl>

namespace tolvane::test {

struct LocalHttpReply {
    int status = 200;
    QByteArray body;
    // Extra header lines, such as "Location: ...".
    QList<QByteArray> headers;
    // Without it the body ends with the connection.
    bool sendLength = true;
};

class LocalHttpServer : public QObject {
    Q_OBJECT
public:
    LocalHttpServer();

    void serve(const QString& path, LocalHttpReply reply);
    QUrl url(const QString& pathAndQuery) const;
    int requestsFor(const QString& path) const { return requests_.value(path); }
    int requestCount() const;

    // A small PNG of one colour.
    static LocalHttpReply png(const QColor& color, int side = 8);

private:
    void answer(QTcpSocket* socket);

    QTcpServer server_;
    QHash<QString, LocalHttpReply> replies_;
    QHash<QString, int> requests_;
};

} // namespace tolvane::test
