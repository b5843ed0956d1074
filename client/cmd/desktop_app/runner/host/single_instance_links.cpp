#include "runner/host/single_instance_links.h"

#include "runner/host/local_line_channel.h"

#include <QCryptographicHash>
#include <QDir>
#include <QStandardPaths>
#include <QUrl>
#include <QWidget>

#include <memory>

namespace tolvane {

namespace {

constexpr std::chrono::milliseconds kConnectLimit(1000);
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

SingleInstanceLinks::~SingleInstanceLinks()
{
    // A socket still being made goes with this object, as a served one does.
    if (socketBeingMade_.valid()) {
        LocalLineServer unserved(kMaxLinkBytes);
        unserved.serve(socketBeingMade_.get(), localSocketPath(serverName_));
    }
}

bool SingleInstanceLinks::forwardedToRunningApp()
{
    QList<QByteArray> lines;
    for (const QString& link : ownLinks_) {
        lines << link.toUtf8();
    }
    // After the links: the window comes forward on the page they open.
    lines << QByteArray(kShowWindowLine);
    return sendLines(localSocketPath(serverName_), lines, kConnectLimit);
}

void SingleInstanceLinks::startListening()
{
    if (!socketBeingMade_.valid()) {
        socketBeingMade_ = std::async(std::launch::async, [path = localSocketPath(serverName_)] {
            return makeListeningSocket(path, kConnectLimit);
        });
    }
}

bool SingleInstanceLinks::listen()
{
    const QString path = localSocketPath(serverName_);
    const int socket = socketBeingMade_.valid() ? socketBeingMade_.get() : makeListeningSocket(path, kConnectLimit);
    server_ = new LocalLineServer(kMaxLinkBytes, this);
    if (!server_->serve(socket, path)) {
        return false;  // another app of this folder runs (it keeps the socket), or no socket could be made
    }
    connect(server_, &LocalLineServer::lineReceived, this, [this](const QByteArray& line) {
        if (line == kShowWindowLine) {
            emit showRequested();
        } else {
            receive(QString::fromUtf8(line));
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
