#pragma once

// Lines of bytes over a Unix stream socket in the temporary folder, with Qt Core alone: the host
// talks to an app already running before it opens its window, and a network library loaded for
// that would delay the window of every start. The socket is the one a Qt local server of the
// same name listens on (QDir::tempPath()/<name>), so apps of either kind find each other.
//
//   if (sendLines(localSocketPath(name), {"brivanta:///invite/K7M2P9QX"})) return 0;
//   LocalLineServer server;
//   server.listen(localSocketPath(name));
//   connect(&server, &LocalLineServer::lineReceived, ...);

#include <QByteArray>
#include <QList>
#include <QObject>
#include <QString>

#include <chrono>

class QSocketNotifier;

namespace tolvane {

QString localSocketPath(const QString& name);

// Whether a server accepts a connection at `path` (a socket file left by an app that is gone
// refuses it).
bool answersAt(const QString& path, std::chrono::milliseconds limit);
// Connects to `path`, writes each line followed by '\n' and closes; false when nobody listens
// or the lines could not all be written within `limit`.
bool sendLines(const QString& path, const QList<QByteArray>& lines, std::chrono::milliseconds limit);

class LocalLineServer : public QObject {
    Q_OBJECT
public:
    explicit LocalLineServer(std::chrono::milliseconds probeLimit, qsizetype maxLineBytes, QObject* parent = nullptr);
    ~LocalLineServer() override;

    // Listens at `path`, which only this user may connect to. False when another server answers
    // there (it keeps the socket) or the socket cannot be made; a file left there by an app that
    // is gone is replaced.
    bool listen(const QString& path);

signals:
    // One line without its '\n', trimmed; a line longer than the limit is never delivered.
    void lineReceived(const QByteArray& line);

private:
    class Connection;
    void acceptPending();

    std::chrono::milliseconds probeLimit_;
    qsizetype maxLineBytes_;
    int listening_ = -1;
    QByteArray path_;
    QSocketNotifier* acceptable_ = nullptr;
};

}  // namespace tolvane
