#pragma once

// Lines of bytes over a Unix stream socket in the temporary folder, with Qt Core alone: the host
// talks to an app already running before it opens its window, and a network library loaded for
// that would delay the window of every start. The socket is the one a Qt local server of the
// same name listens on (QDir::tempPath()/<name>), so apps of either kind find each other.
//
//   if (sendLines(localSocketPath(name), {"brivanta:///invite/K7M2P9QX"})) return 0;
//   LocalLineServer server(kMaxLineBytes);
//   server.serve(makeListeningSocket(localSocketPath(name), kProbeLimit), localSocketPath(name));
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
// A socket listening at `path` that only this user may connect to, or -1 when another server
// answers there within `probeLimit` (it keeps the socket) or no socket could be made; a file
// left there by an app that is gone is replaced. System calls alone: any thread may make it.
int makeListeningSocket(const QString& path, std::chrono::milliseconds probeLimit);

class LocalLineServer : public QObject {
    Q_OBJECT
public:
    explicit LocalLineServer(qsizetype maxLineBytes, QObject* parent = nullptr);
    // Closes the socket and removes its file.
    ~LocalLineServer() override;

    // Serves on `socket`, which makeListeningSocket(path) made; false for -1. The server owns it.
    bool serve(int socket, const QString& path);

signals:
    // One line without its '\n', trimmed; a line longer than the limit is never delivered.
    void lineReceived(const QByteArray& line);

private:
    class Connection;
    void acceptPending();

    qsizetype maxLineBytes_;
    int listening_ = -1;
    QByteArray path_;
    QSocketNotifier* acceptable_ = nullptr;
};

}  // namespace tolvane
