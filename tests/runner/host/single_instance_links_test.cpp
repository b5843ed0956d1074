#include "runner/host/single_instance_links.h"

#include "testing/fake_node_agent/pump_until.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QProcess>
#include <QTemporaryDir>
#include <QLocalServer>

#include <gtest/gtest.h>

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

    // A start without links never hands over: it is an ordinary start.
    SingleInstanceLinks plain(name, {});
    EXPECT_FALSE(plain.forwardedToRunningApp());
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

// The real host: a later start with a link hands it to the running app and ends at once, before
// it opens a window or loads the application module.
TEST(SingleInstanceLinks, TheHostExecutableForwardsItsLinkAndEnds)
{
    QTemporaryDir home;
    qputenv("BRIVANTA_HOME", home.path().toUtf8());
    SingleInstanceLinks running(singleInstanceServerName(), {});
    qunsetenv("BRIVANTA_HOME");
    ASSERT_TRUE(running.listen());

    QProcess second;
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
    environment.insert(QStringLiteral("BRIVANTA_HOME"), home.path());
    second.setProcessEnvironment(environment);
    second.start(QDir(qEnvironmentVariable("TOLVANE_TEST_BIN_DIR")).filePath(QStringLiteral("tolvane")), {kLink});
    ASSERT_TRUE(test::pumpUntil([&] { return second.state() == QProcess::NotRunning; }, std::chrono::seconds(30)));
    EXPECT_EQ(second.exitStatus(), QProcess::NormalExit);
    EXPECT_EQ(second.exitCode(), 0);
    ASSERT_TRUE(test::pumpUntil([&] { return running.held() == QStringList{kLink}; }));
}

}  // namespace
}  // namespace tolvane
