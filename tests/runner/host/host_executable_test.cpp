#include <QDir>
#include <QFile>
#include <QProcess>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace {

// A copy of the host without its module beside it, as a broken or half-moved installation is.
TEST(HostExecutableTest, WithoutItsModuleItSaysSoInOneLineAndFails)
{
    QTemporaryDir moved;
    const QString host = moved.filePath(QStringLiteral("tolvane"));
    ASSERT_TRUE(QFile::copy(QDir(qEnvironmentVariable("TOLVANE_TEST_BIN_DIR")).filePath(QStringLiteral("tolvane")), host));

    QProcess process;
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
    // A home of its own: a start on the data of an app already running hands over to it and ends.
    environment.insert(QStringLiteral("BRIVANTA_HOME"), moved.path());
    process.setProcessEnvironment(environment);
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

}  // namespace
