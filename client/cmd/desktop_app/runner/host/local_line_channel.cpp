/*
 * Carries newline-ended messages between processes over a Unix stream socket, using plain system
 * calls and Qt's event loop. The client side connects, writes and closes in one blocking call and
 * reads no answer. The server side takes two steps: makeListeningSocket puts a listening socket in
 * place, then serve gives it to a LocalLineServer, whose notifier accepts connections as the event
 * loop runs. Clients that connect between the two steps wait in the listen backlog. Connections
 * buffer their bytes separately but emit through the server's one signal, so a line carries no
 * mark of its sender.
 */
#include "runner/host/local_line_channel.h"

#include <QDir>
#include <QFile>
#include <QSocketNotifier>

#include <cerrno>
#include <cstring>

#include <fcntl.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/time.h>
#include <sys/un.h>
#include <unistd.h>

namespace tolvane {

namespace {

// False when `path` is empty or leaves no room for the terminating zero, which the memset supplies
// because the memcpy does not copy one. Linux gives sun_path 108 bytes, so 107 is the longest path
// accepted.
bool addressOf(const QByteArray& path, sockaddr_un& address)
{
    std::memset(&address, 0, sizeof address);
    address.sun_family = AF_UNIX;
    if (path.isEmpty() || path.size() >= qsizetype(sizeof address.sun_path)) {
        return false;
    }
    std::memcpy(address.sun_path, path.constData(), path.size());
    return true;
}

// A blocking socket whose connect and writes give up after `limit` (a server that stopped
// accepting must not hold a start up for long).
int connectedSocket(const QByteArray& path, std::chrono::milliseconds limit)
{
    sockaddr_un address;
    if (!addressOf(path, address)) {
        return -1;
    }
    const int socket = ::socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0);
    if (socket < 0) {
        return -1;
    }
    timeval bound{};
    // 1500 ms becomes 1 s and 500000 µs. A limit of 0 would mean no timeout at all to SO_SNDTIMEO.
    bound.tv_sec = limit.count() / 1000;
    bound.tv_usec = (limit.count() % 1000) * 1000;
    ::setsockopt(socket, SOL_SOCKET, SO_SNDTIMEO, &bound, sizeof bound);
    int result;
    do {
        result = ::connect(socket, reinterpret_cast<const sockaddr*>(&address), sizeof address);
    } while (result < 0 && errno == EINTR);
    if (result < 0) {
        ::close(socket);
        return -1;
    }
    return socket;
}

// send may take only part of the bytes, so the loop goes on from `written`. MSG_NOSIGNAL turns a
// closed peer into an error return instead of a SIGPIPE, which by default ends the process.
bool writeAll(int socket, const QByteArray& bytes)
{
    qsizetype written = 0;
    while (written < bytes.size()) {
        const ssize_t step = ::send(socket, bytes.constData() + written, size_t(bytes.size() - written), MSG_NOSIGNAL);
        if (step < 0 && errno == EINTR) {
            continue;
        }
        if (step <= 0) {
            return false;
        }
        written += step;
    }
    return true;
}

}  // namespace

QString localSocketPath(const QString& name)
{
    return QDir::cleanPath(QDir::tempPath()) + QLatin1Char('/') + name;
}

// Closes without writing a byte, so a LocalLineServer at the other end emits nothing for the
// probe.
bool answersAt(const QString& path, std::chrono::milliseconds limit)
{
    const int socket = connectedSocket(QFile::encodeName(path), limit);
    if (socket < 0) {
        return false;
    }
    ::close(socket);
    return true;
}

bool sendLines(const QString& path, const QList<QByteArray>& lines, std::chrono::milliseconds limit)
{
    const int socket = connectedSocket(QFile::encodeName(path), limit);
    if (socket < 0) {
        return false;
    }
    // {"a", "b"} goes out as "a\nb\n". The last line needs its '\n' too, since the receiver drops
    // an unended tail when the connection closes.
    QByteArray bytes;
    for (const QByteArray& line : lines) {
        bytes += line + '\n';
    }
    // What was written stays readable by the server after this end closes.
    const bool written = writeAll(socket, bytes);
    ::close(socket);
    return written;
}

int makeListeningSocket(const QString& path, std::chrono::milliseconds probeLimit)
{
    const QByteArray target = QFile::encodeName(path);
    sockaddr_un targetAddress;
    if (!addressOf(target, targetAddress)) {
        return -1;
    }
    // Must come before the rename below, which replaces whatever is at `path`, even the socket
    // file of a running server.
    if (answersAt(path, probeLimit)) {
        return -1;
    }
    // The socket is made in a folder only this user can enter, closed to everyone else, and then
    // moved into place: at no moment can another user connect to it.
    QByteArray folder = target + ".XXXXXX";
    if (::mkdtemp(folder.data()) == nullptr) {
        return -1;
    }
    // mkdtemp has written the real name into `folder`, so this can only be built after it. It is
    // nine bytes longer than `target`, which makes 98 bytes the longest target that works on
    // Linux.
    const QByteArray made = folder + "/s";
    sockaddr_un address;
    const int socket = ::socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC | SOCK_NONBLOCK, 0);
    // The chain stops at the first failure, and the rename comes last so that `path` never names a
    // socket that is not yet listening. The socket stays bound through the rename. After success
    // the unlink finds nothing; after a failure it clears what bind left, so that rmdir can remove
    // the folder.
    const bool ready = socket >= 0 && addressOf(made, address)
                       && ::bind(socket, reinterpret_cast<const sockaddr*>(&address), sizeof address) == 0
                       && ::listen(socket, SOMAXCONN) == 0 && ::chmod(made.constData(), S_IRUSR | S_IWUSR) == 0
                       && ::rename(made.constData(), target.constData()) == 0;
    ::unlink(made.constData());
    ::rmdir(folder.constData());
    if (!ready) {
        if (socket >= 0) {
            ::close(socket);
        }
        return -1;
    }
    return socket;
}

// One accepted connection: reads what arrives, hands on each complete line, and goes when the
// other end closes or sends more than a line may hold without ending it.
class LocalLineServer::Connection : public QObject {
public:
    Connection(int socket, LocalLineServer* server) : QObject(server), socket_(socket), server_(server)
    {
        readable_ = new QSocketNotifier(qintptr(socket_), QSocketNotifier::Read, this);
        connect(readable_, &QSocketNotifier::activated, this, [this] { readAvailable(); });
    }
    ~Connection() override { ::close(socket_); }

private:
    void readAvailable()
    {
        char chunk[4096];
        for (;;) {
            const ssize_t read = ::read(socket_, chunk, sizeof chunk);
            if (read < 0 && errno == EINTR) {
                continue;
            }
            if (read < 0 && (errno == EAGAIN || errno == EWOULDBLOCK)) {
                break;
            }
            // A sender that writes and closes at once can have its data and its end read in the
            // same pass, so complete lines are delivered before the connection ends.
            if (read <= 0) {
                deliverLines();
                end();
                return;
            }
            pending_.append(chunk, read);
        }
        deliverLines();
        // Only an unended line is left in `pending_` here, so many short lines arriving together
        // do not count towards the limit.
        if (pending_.size() > server_->maxLineBytes_) {
            end();
        }
    }

    // A socket at its end stays readable, so the notifier is switched off at once; deletion waits
    // for the event loop because this runs inside the notifier's own signal.
    void end()
    {
        readable_->setEnabled(false);
        deleteLater();
    }

    // With "ab\n\ncd" pending, "ab" is emitted, the empty line is skipped and "cd" stays for the
    // next read. The limit applies after trimming.
    void deliverLines()
    {
        qsizetype start = 0;
        for (qsizetype end = pending_.indexOf('\n'); end >= 0; end = pending_.indexOf('\n', start)) {
            const QByteArray line = pending_.sliced(start, end - start).trimmed();
            start = end + 1;
            if (!line.isEmpty() && line.size() <= server_->maxLineBytes_) {
                emit server_->lineReceived(line);
            }
        }
        pending_.remove(0, start);
    }

    int socket_;
    LocalLineServer* server_;
    QSocketNotifier* readable_ = nullptr;
    QByteArray pending_;
};

LocalLineServer::LocalLineServer(qsizetype maxLineBytes, QObject* parent)
    : QObject(parent), maxLineBytes_(maxLineBytes)
{
}

// The file is removed only if serve took a socket, so a server that was refused one leaves another
// app's file in place.
LocalLineServer::~LocalLineServer()
{
    if (listening_ >= 0) {
        ::close(listening_);
        ::unlink(path_.constData());
    }
}

bool LocalLineServer::serve(int socket, const QString& path)
{
    if (socket < 0) {
        return false;
    }
    // The caller has already given the socket up, so a second one is closed here and the first
    // stays served.
    if (listening_ >= 0) {
        ::close(socket);
        return false;
    }
    listening_ = socket;
    path_ = QFile::encodeName(path);
    acceptable_ = new QSocketNotifier(qintptr(listening_), QSocketNotifier::Read, this);
    connect(acceptable_, &QSocketNotifier::activated, this, [this] { acceptPending(); });
    return true;
}

void LocalLineServer::acceptPending()
{
    for (;;) {
        // On Linux an accepted socket does not inherit the listener's non-blocking mode; without
        // the flag, readAvailable would block the event loop once the data ran out.
        const int accepted = ::accept4(listening_, nullptr, nullptr, SOCK_NONBLOCK | SOCK_CLOEXEC);
        if (accepted < 0) {
            if (errno == EINTR) {
                continue;
            }
            return;  // nothing more waits (or the connection went before it was taken)
        }
        // Deletes itself through end(), or goes with the server as its child.
        new Connection(accepted, this);
    }
}

}  // namespace tolvane
