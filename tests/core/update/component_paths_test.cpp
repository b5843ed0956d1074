/*
 * Checks how the folders and files of the app's components are derived from the executable, the
 * environment, the system name and the data and runtime folders. All of these are passed in as
 * plain values, so each platform's layout can be tested on any host. A getter fails only when an
 * input it needs is unknown, and path clean-up is tested separately at the end.
 */
#include "core/update/component_paths.h"
#include "core/utils/posix_path.h"

#include "core/utils/app_errors.h"

#include <gtest/gtest.h>

using tolvane::ComponentPaths;

namespace {

// The defaults describe a macOS bundle with both folders known. Passing `{}` for a folder does not
// select its default but gives an empty optional, meaning unknown.
ComponentPaths paths(const QString& system, std::optional<QString> data = QStringLiteral("/d"),
                     std::optional<QString> runtime = QStringLiteral("/r"), QHash<QString, QString> environment = {},
                     const QString& executable = QStringLiteral("/Applications/A.app/Contents/MacOS/A"))
{
    return ComponentPaths({executable, environment, system, data, runtime});
}

// Returns the message of a `StateError`, or "no error" if the getter succeeds, so a missing throw
// shows up as a plain mismatch. Exceptions of other types pass through and fail the test.
QString stateErrorOf(const std::function<QString()>& getter)
{
    try {
        getter();
    } catch (const tolvane::StateError& error) {
        return error.message();
    }
    return QStringLiteral("no error");
}

}  // namespace

TEST(ComponentPaths, LaysOutTheDataAndRuntimeFolders)
{
    const ComponentPaths p = paths(QStringLiteral("linux"));
    EXPECT_EQ(p.nodeAgentInstallTarget(), "/d/components/node_agent/runtime");
    EXPECT_EQ(p.nodeAgentPath(), "/d/components/node_agent/runtime/node_agent");
    // The marker sits beside the `runtime` install folder and not inside it, so replacing that
    // folder leaves the marker alone.
    EXPECT_EQ(p.backgroundServiceDisabledMarker(), "/d/components/node_agent/background-service.disabled");
    EXPECT_EQ(p.updaterPath(), "/d/components/updater/updater");
    EXPECT_EQ(p.updateRoot(ComponentPaths::kNodeAgent), "/d/components/update/node_agent");
    EXPECT_EQ(p.nodeAgentProcessFile(), "/r/node_agent/pid");
    EXPECT_EQ(p.nodeAgentPortFile(), "/r/node_agent/port");
}

TEST(ComponentPaths, ShippedComponentsAndInstallTargetPerSystem)
{
    const ComponentPaths mac = paths(QStringLiteral("macos"));
    // From `Contents/MacOS/A` the path goes up to `Contents` and down into `Resources`; the
    // install target is the whole `.app` folder above that.
    EXPECT_EQ(mac.bundledNodeAgentPath(), "/Applications/A.app/Contents/Resources/bundled/node_agent");
    EXPECT_EQ(mac.uiInstallTarget(), "/Applications/A.app");

    const ComponentPaths linux = paths(QStringLiteral("linux"), {}, {}, {}, QStringLiteral("/opt/tolvane/bin/tolvane"));
    // Without `APPDIR` the shipped files are looked for beside the executable.
    EXPECT_EQ(linux.bundledUpdaterPath(), "/opt/tolvane/bin/bundled/updater");
    EXPECT_EQ(stateErrorOf([&] { return linux.uiInstallTarget(); }), "当前 Linux 进程不是由 AppImage 启动");

    // The executable is still the macOS default here, yet the results lie under the mount and at
    // the image file, so the two variables take precedence on Linux.
    const ComponentPaths appImage = paths(QStringLiteral("linux"), {}, {},
                                          {{"APPDIR", "/tmp/.mount"}, {"APPIMAGE", "/home/u/./T.AppImage"}});
    EXPECT_EQ(appImage.bundledDirectory(), "/tmp/.mount/usr/lib/tolvane/bundled");
    EXPECT_EQ(appImage.uiInstallTarget(), "/home/u/T.AppImage");

    EXPECT_THROW(paths(QStringLiteral("beos")).bundledDirectory(), tolvane::UnsupportedOperationError);
}

TEST(ComponentPaths, UnknownFoldersFailOnlyTheGettersThatNeedThem)
{
    // One folder is absent and the other an empty string; both count as unknown, each with its own
    // message.
    const ComponentPaths p = paths(QStringLiteral("macos"), std::nullopt, QString());
    EXPECT_EQ(stateErrorOf([&] { return p.nodeAgentPath(); }), "无法确定客户端数据目录");
    EXPECT_EQ(stateErrorOf([&] { return p.updateRoot(ComponentPaths::kUi); }), "无法确定客户端数据目录");
    EXPECT_EQ(stateErrorOf([&] { return p.nodeAgentProcessFile(); }), "无法确定安全的运行时目录");
    // Still works, because the shipped files are found from the executable alone.
    EXPECT_EQ(p.bundledNodeAgentPath(), "/Applications/A.app/Contents/Resources/bundled/node_agent");
}

TEST(PosixPaths, NormaliseRemovesDotsAndDoubledSeparators)
{
    EXPECT_EQ(tolvane::normalisePosix("/opt/x/../y//config"), "/opt/y/config");
    // At the root `..` has nothing to remove and is dropped, as is the trailing separator.
    EXPECT_EQ(tolvane::normalisePosix("/../a/./b/"), "/a/b");
    // In a relative path the first `..` cancels `a`; the second has nothing left to cancel and
    // must be kept.
    EXPECT_EQ(tolvane::normalisePosix("a/../../b"), "../b");
    // The trailing separator does not count as an empty last part; otherwise the answer would be
    // "/a/b".
    EXPECT_EQ(tolvane::dirnamePosix("/a/b/"), "/a");
    EXPECT_EQ(tolvane::dirnamePosix("/a"), "/");
}
