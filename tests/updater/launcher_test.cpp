/*
 * Resolves launch paths, starts an installed program and waits for processes to exit. Path
 * resolution is tested on text alone; the other tests run real processes, so they poll or wait
 * with a bound. Calls that can fail give a status that is false on success and holds the error
 * otherwise.
 */
#include "internal/update/service.h"
#include "release_fixture.h"

#include <gtest/gtest.h>

#include <unistd.h>

namespace updater {
namespace {

TEST(UpdaterLauncherTest, LaunchPathsStayInsideTheTarget)
{
    struct Case {
        const char* launch;
        const char* resolved;  // null: refused
    };
    for (const Case& c : {Case{".", "/apps/Tolvane.app"}, Case{"", "/apps/Tolvane.app"},
                          Case{"Contents/MacOS/app", "/apps/Tolvane.app/Contents/MacOS/app"},
                          Case{"a/../b", "/apps/Tolvane.app/b"}, Case{"../other", nullptr}, Case{"..", nullptr},
                          Case{"/bin/sh", nullptr}, Case{"a/../../x", nullptr}}) {
        // The target's trailing slash must not be doubled in the result. "a/../b" goes up but
        // stays inside and becomes "b"; "a/../../x" ends one level above the target and is
        // refused.
        auto r = launchTargetPath("/apps/Tolvane.app/", c.launch);
        if (c.resolved) {
            ASSERT_TRUE(r.ok()) << c.launch;
            EXPECT_EQ(r.value(), c.resolved);
        } else {
            ASSERT_FALSE(r.ok()) << c.launch;
            EXPECT_EQ(r.error().message(), "重启程序路径越出安装目标");
        }
    }
}

TEST(UpdaterLauncherTest, StartsTheProgramInItsFolderWithoutWaiting)
{
    testing::TempDir dir;
    // The program renames its finished note into place, so the note exists only once it is whole.
    testing::writeFile(dir / "app/bin/run", "#!/bin/sh\npwd > ../started.part && mv ../started.part ../started\n", 0755);
    ASSERT_FALSE(launchInstalledTarget(dir / "app", "bin/run"));
    // The launch returns before the script has run, so poll for up to 1000 × 10 ms, about 10
    // seconds.
    for (int i = 0; i < 1000 && !testing::exists(dir / "app/started"); ++i)
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    EXPECT_EQ(testing::readFile(dir / "app/started"), dir / "app/bin\n");
    EXPECT_EQ(launchInstalledTarget(dir / "app", "bin/missing")->message().rfind("重启应用: ", 0), 0u);
}

TEST(UpdaterWaitTest, SkipsItselfAndTimesOutOnALiveProcess)
{
    // All three ids are skipped, which leaves nothing to wait for.
    EXPECT_FALSE(waitForProcesses(Deadline::none(), {::getpid(), 0, -4}, std::chrono::milliseconds(10)));
    testing::ChildProcess sleeper("/bin/sleep", {"30"});
    auto err = waitForProcesses(Deadline::none(), {sleeper.pid()}, std::chrono::milliseconds(300));
    ASSERT_TRUE(err);
    EXPECT_EQ(err->message(), "等待应用进程退出超时");
    sleeper.kill();
    // Reap the child first: a killed but unreaped process still holds its pid.
    sleeper.wait();
    EXPECT_FALSE(waitForProcesses(Deadline::none(), {sleeper.pid()}, std::chrono::seconds(5)));
}

} // namespace
} // namespace updater
