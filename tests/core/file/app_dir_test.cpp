/*
 * Checks where the application keeps its folders and what it reads from them. NativePaths finds
 * the paths, from BRIVANTA_HOME if that is set and otherwise by asking the platform channel, and
 * AppDir holds them for the whole process and derives the port and machine id files. As the
 * environment variable and the AppDir paths are shared by all tests in the process, a test that
 * sets them also clears them. The files read are written to temporary folders first.
 */
#include "core/file/paths/app_dir.h"
#include "core/file/paths/native_paths.h"
#include "core/platform/method_channel.h"
#include "core/platform/method_channel_registry.h"
#include "core/platform/platform_channels.h"
#include "core/utils/app_errors.h"
#include "testing/coro/wait_for_task.h"
#include "testing/log_file/process_log_file.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

using tolvane::AppDir;
using tolvane::PlatformPaths;
using tolvane::testing::waitForTask;
namespace NativePaths = tolvane::NativePaths;

namespace {

// Sets the variable for one scope. The destructor removes it and does not bring back an earlier
// value; it also runs when a failed ASSERT leaves the test early.
class HomeVariable {
public:
    explicit HomeVariable(const QByteArray& value) { qputenv("BRIVANTA_HOME", value); }
    ~HomeVariable() { qunsetenv("BRIVANTA_HOME"); }
};

// Gives "no error" when nothing is thrown, so a missing refusal shows up as a plain text mismatch.
QString argumentErrorOf(const QString& home)
{
    try {
        NativePaths::fromHomeOverride(home);
    } catch (const tolvane::ArgumentError& error) {
        return error.message();
    }
    return QStringLiteral("no error");
}

// Makes the parent folder first, since node_agent does not exist in a new temporary folder.
// Opening with WriteOnly empties an older file, and the bytes reach the disk when the file object
// goes out of scope. A failed ASSERT leaves this helper but not the calling test.
void writeFile(const QString& path, const QByteArray& bytes)
{
    QDir().mkpath(QFileInfo(path).absolutePath());
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write(bytes);
}

}  // namespace

TEST(NativePaths, HomeOverrideIsNormalisedAndNamesTheRuntimeFolder)
{
    // The spaces are cut and /opt/x/../y is cleaned to /opt/y before the four folders are added.
    const auto paths = NativePaths::fromHomeOverride(QStringLiteral(" /opt/x/../y "));
    ASSERT_TRUE(paths);
    EXPECT_EQ(*paths, (PlatformPaths{"/opt/y/config", "/opt/y/data", "/opt/y/state",
                                     "/opt/y/runtime/net.mirovex.tolvane.full"}));
    // A blank value counts as not set, which is no error, unlike a relative path.
    EXPECT_FALSE(NativePaths::fromHomeOverride(QStringLiteral("   ")));
    EXPECT_EQ(argumentErrorOf(QStringLiteral("relative/home")), "BRIVANTA_HOME 必须为绝对路径");
    // The text starts with a slash, yet the null character inside makes it unusable as a path, so
    // it is refused with the same message.
    EXPECT_EQ(argumentErrorOf(QStringLiteral("/a") + QChar(u'\0') + QStringLiteral("b")), "BRIVANTA_HOME 必须为绝对路径");
}

TEST(NativePaths, ChannelReplyMustBeFiveAbsolutePaths)
{
    // The order is config, data, state, cache, runtime. The fourth entry must be there but is not
    // part of PlatformPaths; four or six entries, a relative one, or a reply that is no list are
    // refused.
    const QStringList five{"/c", "/d", "/s", "/cache", "/r"};
    EXPECT_EQ(NativePaths::fromChannelReply(five), (PlatformPaths{"/c", "/d", "/s", "/r"}));
    const QVariant refused[] = {
        QVariant(),
        QVariant(QStringList{"/c", "/d", "/s", "/r"}),
        QVariant(five + QStringList{"/extra"}),
        QVariant(QStringList{"/c", "d", "/s", "/cache", "/r"}),
        QVariant(QStringLiteral("/c")),
    };
    for (const QVariant& reply : refused) {
        EXPECT_THROW(NativePaths::fromChannelReply(reply), tolvane::StateError) << reply.toString().toStdString();
    }
}

TEST(NativePaths, AsksTheChannelWithTheIdentityAndPassesItsErrorOn)
{
    // The variable wins over the channel, so one left in the environment would keep the handler
    // from being asked.
    qunsetenv("BRIVANTA_HOME");
    tolvane::MethodChannelRegistry registry;
    tolvane::MethodChannel channel(registry, tolvane::kPlatformPathsChannel);
    QVariant askedWith;
    channel.setMethodCallHandler([&](const tolvane::MethodCall& call, const tolvane::MethodResult& result) {
        askedWith = call.arguments;
        result.success(QStringList{"/c", "/d", "/s", "/cache", "/r"});
    });
    EXPECT_EQ(waitForTask(NativePaths::resolve(channel)).runtimeDir, "/r");
    EXPECT_EQ(askedWith.toString(), "net.mirovex.tolvane.full");

    // This handler takes the place of the first one. Its error code must come through the task
    // unchanged.
    channel.setMethodCallHandler([](const tolvane::MethodCall&, const tolvane::MethodResult& result) {
        result.error(QStringLiteral("paths_unavailable"), QStringLiteral("no home"));
    });
    try {
        waitForTask(NativePaths::resolve(channel));
        FAIL() << "expected the platform error";
    } catch (const tolvane::PlatformError& error) {
        EXPECT_EQ(error.code(), "paths_unavailable");
    }

    // The channel still answers with an error, so a result here proves that the override is used
    // without it.
    HomeVariable home("/srv/home");
    EXPECT_EQ(waitForTask(NativePaths::resolve(channel)).configDir, "/srv/home/config");
}

TEST(AppDir, ReadsThePortAndMachineIdOnlyOnceInitialised)
{
    // Another test in this process may have left paths behind; the next checks need AppDir without
    // any.
    AppDir::resetForTesting();
    EXPECT_FALSE(AppDir::nodeAgentPortFilePath());
    EXPECT_FALSE(waitForTask(AppDir::readNodeAgentPort()));
    EXPECT_FALSE(waitForTask(AppDir::readMachineId()));

    QTemporaryDir root;
    AppDir::setPaths({root.filePath("config"), root.filePath("data"), root.filePath("state"), root.filePath("run")});
    const QString portFile = *AppDir::nodeAgentPortFilePath();
    EXPECT_EQ(portFile, root.filePath("run/node_agent/port"));

    // The text is trimmed and must be a whole number from 1 to 65535. So " 8080\n" gives 8080,
    // while 0, 65536, "80a" and bytes that are not UTF-8 give no port and do not throw.
    const std::pair<QByteArray, std::optional<int>> ports[] = {
        {" 8080\n", 8080}, {"1", 1}, {"65535", 65535}, {"0", std::nullopt}, {"65536", std::nullopt},
        {"-1", std::nullopt}, {"80a", std::nullopt}, {"", std::nullopt}, {"\xff\xfe", std::nullopt},
    };
    for (const auto& [text, expected] : ports) {
        writeFile(portFile, text);
        EXPECT_EQ(waitForTask(AppDir::readNodeAgentPort()), expected) << text.toStdString();
    }

    writeFile(*AppDir::machineIdFilePath(), "  machine-1\n");
    EXPECT_EQ(waitForTask(AppDir::readMachineId()), QStringLiteral("machine-1"));

    // Without a runtime folder there is no port file path, instead of one that starts at the root.
    // The machine id lies in the data folder and is not affected.
    AppDir::setPaths({"/c", "/d", "/s", ""});
    EXPECT_FALSE(AppDir::nodeAgentPortFilePath());
    EXPECT_EQ(AppDir::machineIdFilePath(), QStringLiteral("/d/machine_id"));
    AppDir::resetForTesting();
}

namespace {

TEST(AppDir, AnUnreadablePortFileIsAWarningInTheLogFile)
{
    QTemporaryDir root;
    AppDir::setPaths({root.filePath("config"), root.filePath("data"), root.filePath("state"), root.filePath("run")});
    writeFile(*AppDir::nodeAgentPortFilePath(), "\xff\xfe");
    // Created before the read, so that the warning falls within what it records.
    tolvane::test::ProcessLogFile log;
    EXPECT_FALSE(waitForTask(AppDir::readNodeAgentPort(true)));
    EXPECT_EQ(log.linesWith(QStringLiteral("[AppDir]")),
              QStringList{QStringLiteral("WARN   [AppDir] - [AppDir] readNodeAgentPort failed")});
    EXPECT_TRUE(log.lines().contains(QStringLiteral("error_type=MalformedUtf8")));
    AppDir::resetForTesting();
}

}  // namespace
