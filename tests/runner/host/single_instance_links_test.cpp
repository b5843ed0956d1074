#include "runner/host/single_instance_links.h"

#include "runner/host/local_line_channel.h"

#include "testing/fake_node_agent/pump_until.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QProcess>
#include <QTemporaryDir>
#include <QLocalServer>
#include <QLocalSocket>
#include <QWidget>

#include <gtest/gtest.h>

#include <cstring>
#include <memory>

#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/un.h>
#include <unistd.h>

namespace tolvane {
namespace {

const QString kLink = QStringLiteral("brivanta://space/join?token=Zk3pQ9vR2sT7uW1xY5zA8bC4dE6fG0hJ-_mN2oP4qRs");

QString uniqueName()
{
    static int count = 0;
    return QStringLiteral("tolvane-links-test-%1-%2").arg(QCoreApplication::applicationPid()).arg(++count);
}

TEST(SingleInstanceLinks, ALaterStartHandsItsLinkToTheRunningApp)
{
    const QString name = uniqueName();
    SingleInstanceLinks first(name, {QStringLiteral("brivanta:///invite/K7M2P9QX")});
    EXPECT_FALSE(first.forwardedToRunningApp());  // nobody listens yet
    ASSERT_TRUE(first.listen());
    EXPECT_EQ(first.held(), QStringList{QStringLiteral("brivanta:///invite/K7M2P9QX")});

    SingleInstanceLinks second(name, {kLink});
    EXPECT_TRUE(second.forwardedToRunningApp());
    ASSERT_TRUE(test::pumpUntil([&] { return first.held().size() == 2; }));

    QStringList delivered;
    first.setSink([&](const QString& link) { delivered << link; });
    EXPECT_EQ(delivered, (QStringList{QStringLiteral("brivanta:///invite/K7M2P9QX"), kLink}));
    SingleInstanceLinks third(name, {QStringLiteral("brivanta:///invite/AAAA2222")});
    EXPECT_TRUE(third.forwardedToRunningApp());
    ASSERT_TRUE(test::pumpUntil([&] { return delivered.size() == 3; }));

}

// A second start on the same data, with links or without, ends in the running app: its window,
// closed to the background or minimised, comes back raised and active; nothing new is delivered
// for a start without links.
TEST(SingleInstanceLinks, ALaterStartBringsTheRunningWindowForward)
{
    const QString name = uniqueName();
    SingleInstanceLinks running(name, {});
    ASSERT_TRUE(running.listen());
    QStringList delivered;
    running.setSink([&](const QString& link) { delivered << link; });
    int asked = 0;
    QObject::connect(&running, &SingleInstanceLinks::showRequested, [&asked] { ++asked; });
    QWidget window;
    window.resize(300, 200);
    running.showOnRequest(&window);

    const struct {
        const char* how;
        QStringList links;
        Qt::WindowStates before;
    } starts[] = {
        {"closed to the background, a plain start", {}, Qt::WindowNoState},
        {"minimised, a start with a link", {kLink}, Qt::WindowMinimized},
    };
    for (const auto& start : starts) {
        SCOPED_TRACE(start.how);
        window.setWindowState(start.before);
        window.hide();
        const int before = asked;
        SingleInstanceLinks later(name, start.links);
        EXPECT_TRUE(later.forwardedToRunningApp());
        ASSERT_TRUE(test::pumpUntil([&] { return asked == before + 1; }));
        EXPECT_TRUE(window.isVisible());
        EXPECT_FALSE(window.isMinimized());
    }
    EXPECT_EQ(delivered, QStringList{kLink});

    // A start probing whether the socket it found is stale asks for nothing.
    window.hide();
    QLocalSocket probe;
    probe.connectToServer(name);
    ASSERT_TRUE(probe.waitForConnected(1000));
    probe.disconnectFromServer();
    QCoreApplication::processEvents();
    EXPECT_EQ(asked, 2);
    EXPECT_FALSE(window.isVisible());
}

TEST(SingleInstanceLinks, OnlyLinksCountAndAStaleSocketIsReplaced)
{
    EXPECT_EQ(applicationLinks({QStringLiteral("tolvane"), QStringLiteral("--verbose"), kLink,
                                QStringLiteral("/tmp/file.txt"), QStringLiteral("https://tolvane.test/invite/space#token=x")}),
              (QStringList{kLink, QStringLiteral("https://tolvane.test/invite/space#token=x")}));

    const QString name = uniqueName();
    // A socket file left behind by an app that is gone.
    QFile left(QDir(QDir::tempPath()).filePath(name));
    ASSERT_TRUE(left.open(QIODevice::WriteOnly));
    left.close();
    SingleInstanceLinks fresh(name, {});
    EXPECT_TRUE(fresh.listen());
}

// The real host: a later start on the same data, with a link or without, hands over to the
// running app and ends at once, before it opens a window or loads the application module.
TEST(SingleInstanceLinks, TheHostExecutableHandsOverAndEnds)
{
    QTemporaryDir home;
    qputenv("BRIVANTA_HOME", home.path().toUtf8());
    SingleInstanceLinks running(singleInstanceServerName(), {});
    qunsetenv("BRIVANTA_HOME");
    ASSERT_TRUE(running.listen());
    int asked = 0;
    QObject::connect(&running, &SingleInstanceLinks::showRequested, [&asked] { ++asked; });

    const QStringList arguments[] = {{kLink}, {}};
    for (const QStringList& given : arguments) {
        SCOPED_TRACE(given.isEmpty() ? "a plain start" : "a start with a link");
        const int before = asked;
        QProcess second;
        QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
        environment.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
        environment.insert(QStringLiteral("BRIVANTA_HOME"), home.path());
        second.setProcessEnvironment(environment);
        second.start(QDir(qEnvironmentVariable("TOLVANE_TEST_BIN_DIR")).filePath(QStringLiteral("tolvane")), given);
        ASSERT_TRUE(test::pumpUntil([&] { return second.state() == QProcess::NotRunning; }, std::chrono::seconds(30)));
        EXPECT_EQ(second.exitStatus(), QProcess::NormalExit);
        EXPECT_EQ(second.exitCode(), 0);
        ASSERT_TRUE(test::pumpUntil([&] { return asked == before + 1; }));
        // Nothing of App ran: it would have written its preferences and log below the home.
        EXPECT_TRUE(QDir(home.path()).isEmpty(QDir::AllEntries | QDir::NoDotAndDotDot));
    }
    EXPECT_EQ(running.held(), QStringList{kLink});
}

// An app built on Qt's local sockets and this host find each other on the same name, both ways:
// a start hands its links to a running app of either kind.
TEST(SingleInstanceLinks, AStartAndARunningAppOfQtsLocalSocketsUnderstandEachOther)
{
    const QString name = uniqueName();
    {
        QLocalServer earlier;
        earlier.setSocketOptions(QLocalServer::UserAccessOption);
        ASSERT_TRUE(earlier.listen(name));
        QByteArray received;
        QObject::connect(&earlier, &QLocalServer::newConnection, [&] {
            QLocalSocket* socket = earlier.nextPendingConnection();
            QObject::connect(socket, &QLocalSocket::readyRead, [&received, socket] { received += socket->readAll(); });
        });
        SingleInstanceLinks later(name, {kLink});
        EXPECT_TRUE(later.forwardedToRunningApp());
        ASSERT_TRUE(test::pumpUntil([&] { return received.endsWith("show-window\n"); }));
        EXPECT_EQ(received, kLink.toUtf8() + "\nshow-window\n");
    }

    SingleInstanceLinks running(name, {});
    ASSERT_TRUE(running.listen());
    int asked = 0;
    QObject::connect(&running, &SingleInstanceLinks::showRequested, [&asked] { ++asked; });
    QLocalSocket earlierStart;
    earlierStart.connectToServer(name);
    ASSERT_TRUE(earlierStart.waitForConnected(1000));
    // A line may arrive in pieces; one longer than any link is dropped.
    const QByteArray link = kLink.toUtf8();
    earlierStart.write(link.left(20));
    ASSERT_TRUE(earlierStart.waitForBytesWritten(1000));
    QCoreApplication::processEvents();
    earlierStart.write(link.mid(20) + "\nbrivanta:///" + QByteArray(9000, 'x') + "\nshow-window\n");
    ASSERT_TRUE(earlierStart.waitForBytesWritten(1000));
    ASSERT_TRUE(test::pumpUntil([&] { return asked == 1; }));
    earlierStart.disconnectFromServer();
    EXPECT_EQ(running.held(), QStringList{kLink});
}

// The socket is this user's alone; a second app on the same data does not take it from the one
// that listens, and the socket goes with the app.
TEST(SingleInstanceLinks, TheSocketIsTheUsersAndStaysWithTheAppListening)
{
    const QString name = uniqueName();
    const QByteArray path = QFile::encodeName(localSocketPath(name));
    auto running = std::make_unique<SingleInstanceLinks>(name, QStringList{});
    ASSERT_TRUE(running->listen());
    struct stat made {};
    ASSERT_EQ(::stat(path.constData(), &made), 0);
    EXPECT_TRUE(S_ISSOCK(made.st_mode));
    EXPECT_EQ(made.st_mode & (S_IRWXG | S_IRWXO), 0u);

    SingleInstanceLinks second(name, {});
    EXPECT_FALSE(second.listen());
    SingleInstanceLinks later(name, {kLink});
    EXPECT_TRUE(later.forwardedToRunningApp());
    ASSERT_TRUE(test::pumpUntil([&] { return running->held().size() == 1; }));

    running.reset();
    EXPECT_FALSE(QFile::exists(localSocketPath(name)));
    EXPECT_FALSE(later.forwardedToRunningApp());
}

// The socket is made beside the start's own work, and a later start reaches the app as soon as
// the socket is in place: its links wait there until the app serves it. A socket made but never
// served goes with the app.
TEST(SingleInstanceLinks, ALaterStartReachesTheSocketBeforeItIsServed)
{
    const QString name = uniqueName();
    const QString path = localSocketPath(name);
    {
        SingleInstanceLinks unserved(name, {});
        unserved.startListening();
        ASSERT_TRUE(test::pumpUntil([&] { return answersAt(path, std::chrono::milliseconds(100)); }));
    }
    EXPECT_FALSE(QFile::exists(path));

    SingleInstanceLinks first(name, {});
    first.startListening();
    ASSERT_TRUE(test::pumpUntil([&] { return answersAt(path, std::chrono::milliseconds(100)); }));
    SingleInstanceLinks later(name, {kLink});
    EXPECT_TRUE(later.forwardedToRunningApp());
    int asked = 0;
    QObject::connect(&first, &SingleInstanceLinks::showRequested, [&asked] { ++asked; });
    ASSERT_TRUE(first.listen());
    ASSERT_TRUE(test::pumpUntil([&] { return asked == 1; }));
    EXPECT_EQ(first.held(), QStringList{kLink});
}

// Making the socket does not hold the start up: while its probe waits for a server slow to take
// connections, the caller goes on (here, to let that server take one). The server answered, so
// it keeps its socket.
TEST(SingleInstanceLinks, TheStartGoesOnWhileItsSocketIsMade)
{
    const QString name = uniqueName();
    const QByteArray path = QFile::encodeName(localSocketPath(name));
    sockaddr_un address{};
    address.sun_family = AF_UNIX;
    ASSERT_LT(size_t(path.size()), sizeof address.sun_path);
    std::memcpy(address.sun_path, path.constData(), size_t(path.size()));
    const auto* at = reinterpret_cast<const sockaddr*>(&address);
    // A server whose queue is full: one connection waits in it, and the next connect waits until
    // the server takes that one.
    const int busy = ::socket(AF_UNIX, SOCK_STREAM, 0);
    ASSERT_EQ(::bind(busy, at, sizeof address), 0);
    ASSERT_EQ(::listen(busy, 0), 0);
    const int queued = ::socket(AF_UNIX, SOCK_STREAM, 0);
    ASSERT_EQ(::connect(queued, at, sizeof address), 0);
    struct stat served {};
    ASSERT_EQ(::stat(path.constData(), &served), 0);

    SingleInstanceLinks start(name, {});
    start.startListening();
    const int taken = ::accept(busy, nullptr, nullptr);
    EXPECT_GE(taken, 0);
    EXPECT_FALSE(start.listen());
    struct stat after {};
    ASSERT_EQ(::stat(path.constData(), &after), 0);
    EXPECT_EQ(after.st_ino, served.st_ino);

    ::close(taken);
    ::close(queued);
    ::close(busy);
    ::unlink(path.constData());
}

// A start that hands over loads no network library: that start, and every first one, opens its
// window sooner without it.
TEST(SingleInstanceLinks, TheHostHandsOverWithoutLoadingANetworkLibrary)
{
    QTemporaryDir home;
    qputenv("BRIVANTA_HOME", home.path().toUtf8());
    SingleInstanceLinks running(singleInstanceServerName(), {});
    qunsetenv("BRIVANTA_HOME");
    ASSERT_TRUE(running.listen());
    int asked = 0;
    QObject::connect(&running, &SingleInstanceLinks::showRequested, [&asked] { ++asked; });

    QProcess second;
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
    environment.insert(QStringLiteral("BRIVANTA_HOME"), home.path());
    // The dynamic loader names every library it opens.
    environment.insert(QStringLiteral("LD_DEBUG"), QStringLiteral("files"));
    second.setProcessEnvironment(environment);
    second.start(QDir(qEnvironmentVariable("TOLVANE_TEST_BIN_DIR")).filePath(QStringLiteral("tolvane")));
    ASSERT_TRUE(test::pumpUntil([&] { return second.state() == QProcess::NotRunning; }, std::chrono::seconds(30)));
    EXPECT_EQ(second.exitCode(), 0);
    ASSERT_TRUE(test::pumpUntil([&] { return asked == 1; }));
    const QByteArray loaded = second.readAllStandardError();
    EXPECT_TRUE(loaded.contains("libQt6Widgets")) << "the loader's report is missing";
    EXPECT_FALSE(loaded.contains("libQt6Network"));
}

}  // namespace
}  // namespace tolvane
