#include "runner/host/single_instance_links.h"

#include <QCryptographicHash>
#include <QDir>
#include <QLocalServer>
#include <QLocalSocket>
#include <QStandardPaths>
#include <QUrl>
#include <QWidget>

#include <memory>

namespace tolvane {

namespace {

constexpr int kConnectTimeoutMs = 1000;
// A link longer than this is no invitation; the line is dropped.
constexpr qint64 kMaxLinkBytes = 8192;
// The line a later start ends with: bring the window forward. No link has this form (a link
// has a scheme), and a connection without it (a start probing for a stale socket) asks nothing.
constexpr char kShowWindowLine[] = "show-window";

}  // namespace

QStringList applicationLinks(const QStringList& arguments)
{
    QStringList links;
    for (qsizetype i = 1; i < arguments.size(); ++i) {
        const QString& argument = arguments[i];
        const QString scheme = QUrl(argument).scheme().toLower();
        if (!argument.startsWith(QLatin1Char('-'))
            && (scheme == QLatin1String("brivanta") || scheme == QLatin1String("https") || scheme == QLatin1String("http"))) {
            links << argument;
        }
    }
    return links;
}

QString singleInstanceServerName()
{
    QString folder = qEnvironmentVariable("BRIVANTA_HOME");
    if (folder.isEmpty()) {
        folder = QStandardPaths::writableLocation(QStandardPaths::GenericDataLocation);
    }
    const QByteArray digest = QCryptographicHash::hash(QDir::cleanPath(folder).toUtf8(), QCryptographicHash::Sha256);
    return QStringLiteral("tolvane-links-") + QString::fromLatin1(digest.toHex().left(24));
}

SingleInstanceLinks::SingleInstanceLinks(QString serverName, QStringList ownLinks, QObject* parent)
    : QObject(parent), serverName_(std::move(serverName)), ownLinks_(std::move(ownLinks)), held_(ownLinks_)
{
}

SingleInstanceLinks::~SingleInstanceLinks() = default;

bool SingleInstanceLinks::forwardedToRunningApp()
{
    QLocalSocket socket;
    socket.connectToServer(serverName_);
    if (!socket.waitForConnected(kConnectTimeoutMs)) {
        return false;
    }
    for (const QString& link : ownLinks_) {
        socket.write(link.toUtf8() + '\n');
    }
    // After the links: the window comes forward on the page they open.
    socket.write(QByteArray(kShowWindowLine) + '\n');
    const bool written = socket.waitForBytesWritten(kConnectTimeoutMs) || socket.bytesToWrite() == 0;
    socket.disconnectFromServer();
    if (socket.state() != QLocalSocket::UnconnectedState) {
        socket.waitForDisconnected(kConnectTimeoutMs);
    }
    return written;
}

bool SingleInstanceLinks::listen()
{
    server_ = new QLocalServer(this);
    // Only this user may hand links to the app.
    server_->setSocketOptions(QLocalServer::UserAccessOption);
    if (!server_->listen(serverName_)) {
        QLocalSocket probe;
        probe.connectToServer(serverName_);
        if (probe.waitForConnected(kConnectTimeoutMs)) {
            return false;  // another app of this folder runs; it keeps the socket
        }
        QLocalServer::removeServer(serverName_);
        if (!server_->listen(serverName_)) {
            return false;
        }
    }
    connect(server_, &QLocalServer::newConnection, this, [this] {
        while (QLocalSocket* socket = server_->nextPendingConnection()) {
            connect(socket, &QLocalSocket::disconnected, socket, &QObject::deleteLater);
            connect(socket, &QLocalSocket::readyRead, this, [this, socket] {
                while (socket->canReadLine()) {
                    const QByteArray line = socket->readLine(kMaxLinkBytes + 1).trimmed();
                    if (line == kShowWindowLine) {
                        emit showRequested();
                    } else if (!line.isEmpty() && line.size() <= kMaxLinkBytes) {
                        receive(QString::fromUtf8(line));
                    }
                }
                if (socket->bytesAvailable() > kMaxLinkBytes) {
                    socket->abort();
                }
            });
        }
    });
    return true;
}

void SingleInstanceLinks::showOnRequest(QWidget* window)
{
    // The window is the connection's context: once it is gone, a later start shows nothing.
    connect(this, &SingleInstanceLinks::showRequested, window, [window] {
        window->setWindowState(window->windowState() & ~Qt::WindowMinimized);
        window->show();
        window->raise();
        window->activateWindow();
    });
}

void SingleInstanceLinks::setSink(std::function<void(const QString& link)> sink)
{
    sink_ = std::move(sink);
    const QStringList held = std::exchange(held_, {});
    for (const QString& link : held) {
        sink_(link);
    }
}

void SingleInstanceLinks::receive(const QString& link)
{
    emit linkReceived(link);
    if (sink_) {
        sink_(link);
    } else {
        held_.append(link);
    }
}

}  // namespace tolvane
