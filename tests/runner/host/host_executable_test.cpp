#include "runner/host/single_instance_links.h"

#include "testing/fake_node_agent/pump_until.h"

#include <QDir>
#include <QFile>
#include <QProcess>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace {

// A copy of the host with `module` beside it as its application module.
QString hostBeside(const QTemporaryDir& folder, const QString& module)
{
    const QString host = folder.filePath(QStringLiteral("tolvane"));
    if (!QFile::copy(QDir(qEnvironmentVariable("TOLVANE_TEST_BIN_DIR")).filePath(QStringLiteral("tolvane")), host)
        || (!module.isEmpty() && !QFile::copy(module, folder.filePath(QStringLiteral("libtolvane_app.so"))))) {
        return {};
    }
    return host;
}

// Offscreen, on the data of `home` alone.
QProcessEnvironment hostEnvironment(const QString& home)
{
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
    environment.insert(QStringLiteral("BRIVANTA_HOME"), home);
    return environment;
}

// A copy of the host without its module beside it, as a broken or half-moved installation is.
TEST(HostExecutableTest, WithoutItsModuleItSaysSoInOneLineAndFails)
{
    QTemporaryDir moved;
    const QString host = hostBeside(moved, {});
    ASSERT_FALSE(host.isEmpty());

    QProcess process;
    // A home of its own: a start on the data of an app already running hands over to it and ends.
    process.setProcessEnvironment(hostEnvironment(moved.path()));
    process.start(host, {});
    ASSERT_TRUE(process.waitForFinished(30'000));

    EXPECT_EQ(process.exitStatus(), QProcess::NormalExit);
    EXPECT_EQ(process.exitCode(), 1);
    QStringList ours;
    for (const QString& line : QString::fromUtf8(process.readAllStandardError()).split(QLatin1Char('\n'))) {
        if (line.startsWith(QLatin1String("tolvane:"))) {
            ours.append(line);
        }
    }
    ASSERT_EQ(ours.size(), 1) << qPrintable(ours.join(QLatin1Char('\n')));
    EXPECT_TRUE(ours.front().startsWith(QLatin1String("tolvane: cannot load the application module: ")));
    EXPECT_TRUE(ours.front().contains(moved.filePath(QStringLiteral("libtolvane_app.so")))) << qPrintable(ours.front());
}

// The host opens its window before it makes the socket later starts reach it at, and loads its
// module meanwhile: a later start's link still reaches the sink the module sets.
TEST(HostExecutableTest, ALaterStartsLinkReachesTheModule)
{
    QTemporaryDir moved;
    const QString host = hostBeside(moved, QStringLiteral(LINK_SINK_MODULE));
    ASSERT_FALSE(host.isEmpty());
    qputenv("BRIVANTA_HOME", moved.path().toUtf8());
    const QString name = tolvane::singleInstanceServerName();
    qunsetenv("BRIVANTA_HOME");

    QProcess first;
    first.setProcessEnvironment(hostEnvironment(moved.path()));
    first.start(host, {});
    ASSERT_TRUE(first.waitForStarted());
    const QString link = QStringLiteral("brivanta:///invite/K7M2P9QX");
    // Until the socket is in place nobody answers; once it is, the link waits there for the host.
    bool forwarded = false;
    ASSERT_TRUE(tolvane::test::pumpUntil(
        [&] {
            forwarded = forwarded || tolvane::SingleInstanceLinks(name, {link}).forwardedToRunningApp();
            return forwarded || first.state() != QProcess::Running;
        },
        std::chrono::seconds(30)));
    EXPECT_TRUE(forwarded);
    ASSERT_TRUE(first.waitForFinished(30'000)) << "the link never reached the module";
    EXPECT_EQ(first.exitStatus(), QProcess::NormalExit);
    EXPECT_EQ(first.exitCode(), 0) << first.readAllStandardError().constData();
    EXPECT_EQ(QString::fromUtf8(first.readAllStandardOutput()).trimmed(), link);
}

}  // namespace
