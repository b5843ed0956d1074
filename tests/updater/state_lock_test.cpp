/*
 * Runs the updater's on-disk state, its lock file and its staging cleanup against temporary
 * directories and real processes. What one call writes is checked by reading the raw file as well
 * as through the API, and refusals are matched by their exact message. A stale lock is made from
 * the pid of a child that has exited and been reaped. The takeover race forks two children, parks
 * both inside lock acquisition through the crash hook, and releases them one at a time over pipes.
 */
#include "internal/update/crash_point.h"
#include "internal/update/install_state.h"
#include "internal/update/update_lock.h"
#include "release_fixture.h"

#include <gtest/gtest.h>

#include <functional>

#include <poll.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

namespace updater {
namespace {

TEST(UpdaterStateTest, MissingFileReadsAsEmptyStateAndRoundTrips)
{
    testing::TempDir dir;
    auto empty = readState(dir.path());
    ASSERT_TRUE(empty.ok());
    // Unset fields are left out of the JSON, so an empty state shows only the schema version and
    // the zero time.
    EXPECT_EQ(indentedJson(toJson(empty.value())), "{\n  \"schema_version\": 1,\n  \"updated_at\": \"0001-01-01T00:00:00Z\"\n}");
    State s;
    s.activeReleaseId = "r1";
    s.productVersion = "1.0.0";
    s.activationMode = "replace_target";
    // The fraction loses its trailing zeros when written (.120000000 becomes .12), while the
    // +08:00 offset is kept rather than turned into UTC.
    s.updatedAt = *parseRfc3339("2026-03-04T05:06:07.120000000+08:00");
    ASSERT_FALSE(writeState(dir.path(), s));
    const std::string text = testing::readFile(dir / "state.json");
    EXPECT_NE(text.find("\"updated_at\": \"2026-03-04T05:06:07.12+08:00\""), std::string::npos);
    EXPECT_FALSE(testing::exists(dir / "state.json.tmp"));
    struct stat st {};
    ::stat((dir / "state.json").c_str(), &st);
    // The mask drops the file type bits, leaving the permissions: read and write for the owner
    // alone.
    EXPECT_EQ(st.st_mode & 0777, 0600u);
    auto back = readState(dir.path());
    ASSERT_TRUE(back.ok());
    // The file holds one character more than the JSON, so the last one is cut before comparing.
    EXPECT_EQ(indentedJson(toJson(back.value())), text.substr(0, text.size() - 1));
}

TEST(UpdaterStateTest, RefusesInvalidFiles)
{
    struct Case {
        const char* text;
        const char* message;
    };
    // An unsupported schema version and unparsable text share one message; a bad release id or
    // activation mode gets its own.
    for (const Case& c : {Case{"{\"schema_version\": 2}", "更新状态文件无效"}, Case{"not json", "更新状态文件无效"},
                          Case{"{\"schema_version\": 1, \"active_release_id\": \"..x\"}", "active release 指针无效"},
                          Case{"{\"schema_version\": 1, \"previous_release_id\": \"a/b\"}", "previous release 指针无效"},
                          Case{"{\"schema_version\": 1, \"activation_mode\": \"copy\"}", "更新激活模式无效"}}) {
        testing::TempDir dir;
        testing::writeFile(dir / "state.json", c.text);
        auto s = readState(dir.path());
        ASSERT_FALSE(s.ok()) << c.text;
        EXPECT_EQ(s.error().message(), c.message);
    }
}

TEST(UpdaterLockTest, HeldLockBlocksAndIsReleased)
{
    testing::TempDir dir;
    {
        // The lock lives in this inner block, so leaving it must remove the file, which is checked
        // just after.
        auto lock = acquireUpdateLock(dir.path());
        ASSERT_TRUE(lock.ok());
        const std::string text = testing::readFile(dir / "update.lock");
        // rfind from position 0 is a prefix test: the result is 0 only if the text starts this
        // way. The time itself is left open.
        EXPECT_EQ(text.rfind("pid=" + std::to_string(::getpid()) + "\ncreated_at=", 0), 0u);
        auto second = acquireUpdateLock(dir.path());
        ASSERT_FALSE(second.ok());
        EXPECT_EQ(second.error().message(), "已有更新事务正在运行或需要人工恢复");
    }
    EXPECT_FALSE(testing::exists(dir / "update.lock"));
    EXPECT_EQ(acquireUpdateLock("relative").error().message(), "更新根目录必须是绝对路径");
}

TEST(UpdaterLockTest, StaleLockIsReplacedAndUnreadableOnesBlock)
{
    // The child has to be reaped as well as ended: until waitpid, a zombie still occupies its pid.
    pid_t dead = ::fork();
    if (dead == 0)
        ::_exit(0);
    ::waitpid(dead, nullptr, 0);
    struct Case {
        std::string text;
        bool acquired;
    };
    // Only a pid that parses and has no process behind it lets the lock be replaced. A missing or
    // non-numeric pid blocks, and so does pid 1, which is running.
    for (const Case& c : {Case{"pid=" + std::to_string(dead) + "\ncreated_at=x\n", true}, Case{"owner=1\n", false},
                          Case{"pid=abc\n", false}, Case{"pid=1\n", false}}) {
        testing::TempDir dir;
        testing::writeFile(dir / "update.lock", c.text);
        auto lock = acquireUpdateLock(dir.path());
        EXPECT_EQ(lock.ok(), c.acquired) << c.text;
        if (lock.ok()) {
            EXPECT_EQ(testing::readFile(dir / "update.lock").rfind("pid=" + std::to_string(::getpid()) + "\n", 0), 0u);
        }
    }
    EXPECT_EQ(isStaleUpdateLock("/nonexistent/update.lock").ok(), false);
}

// Only a lock another process holds is "busy"; a lock file that cannot be made at all names the
// folder and the system's reason, or the user would wait for an update that is not running.
TEST(UpdaterLockTest, ALockFileThatCannotBeMadeReportsWhy)
{
    struct Case {
        const char* name;
        std::function<void(const std::string& root)> prepare;
        std::string reason;
    };
    std::vector<Case> cases = {
        {"lock_path_is_a_folder", [](const std::string& root) { ::mkdir((root + "/update.lock").c_str(), 0700); },
         "Is a directory"},
    };
    // The superuser may write anywhere: a folder without write permission blocks everyone else.
    if (::geteuid() != 0)
        cases.push_back({"root_not_writable", [](const std::string& root) { ::chmod(root.c_str(), 0500); },
                         "Permission denied"});
    for (const auto& c : cases) {
        testing::TempDir dir;
        const std::string root = dir / "root";
        ::mkdir(root.c_str(), 0700);
        c.prepare(root);
        // The mode is put back straight after this call, before an ASSERT can leave the test, so a
        // failing case leaves no read-only folder behind.
        auto lock = acquireUpdateLock(root);
        ::chmod(root.c_str(), 0700);
        ASSERT_FALSE(lock.ok()) << c.name;
        EXPECT_EQ(lock.error().message(), "创建更新锁: open " + root + "/update.lock: " + c.reason) << c.name;
    }
}

// Two processes that both find the same stale lock: each stops once at "lock:opened" until the
// test lets it go; the second is let go only after the first has taken the lock.
namespace race {
int g_arrived = -1;
int g_go = -1;
// Keeps a later pass through the same point from blocking again, as the test sends each child only
// one go byte.
bool g_stopped = false;

void stopOnce(const char* point)
{
    if (g_stopped || std::string(point) != "lock:opened")
        return;
    g_stopped = true;
    char c = 'a';
    (void)!::write(g_arrived, &c, 1);
    (void)!::read(g_go, &c, 1);
}

// Reads one byte; fails the test instead of hanging when a child never answers.
char readByte(int fd)
{
    pollfd p{fd, POLLIN, 0};
    // A timeout, a poll error or a closed pipe all give '?', which matches none of the expected
    // answers.
    if (::poll(&p, 1, 30000) != 1)
        return '?';
    char c = '?';
    return ::read(fd, &c, 1) == 1 ? c : '?';
}
} // namespace race

TEST(UpdaterLockTest, OnlyOneOfTwoProcessesTakesOverAStaleLock)
{
    pid_t dead = ::fork();
    if (dead == 0)
        ::_exit(0);
    ::waitpid(dead, nullptr, 0);
    testing::TempDir dir;
    testing::writeFile(dir / "update.lock", "pid=" + std::to_string(dead) + "\ncreated_at=x\n");

    // arrived and result carry one byte from each child to the test. hold never carries a byte:
    // closing its write end is the signal to leave.
    int arrived[2], result[2], hold[2];
    ASSERT_EQ(::pipe(arrived), 0);
    ASSERT_EQ(::pipe(result), 0);
    ASSERT_EQ(::pipe(hold), 0);
    struct Child {
        pid_t pid = -1;
        int go[2] = {-1, -1};
    } children[2];
    for (Child& child : children) {
        ASSERT_EQ(::pipe(child.go), 0);
        child.pid = ::fork();
        // The child closes its own copy of hold's write end first; with that open, its last read
        // would never see the end of the pipe.
        if (child.pid == 0) {
            ::close(hold[1]);
            // Set after the fork, so each child has its own values and the test process keeps -1
            // and no hook.
            race::g_arrived = arrived[1];
            race::g_go = child.go[0];
            setCrashHook(race::stopOnce);
            auto lock = acquireUpdateLock(dir.path());
            const char won = lock.ok() ? 'y' : 'n';
            (void)!::write(result[1], &won, 1);
            // _exit skips destructors, so a child removes neither the lock file nor the temporary
            // directory the other still uses.
            char c;
            (void)!::read(hold[0], &c, 1);  // keep the lock until both have answered
            ::_exit(0);
        }
    }
    ::close(hold[0]);
    // Both arrivals are awaited before any go byte, so both children have passed the opening of
    // the lock file while it was still stale.
    EXPECT_EQ(race::readByte(arrived[0]), 'a');
    EXPECT_EQ(race::readByte(arrived[0]), 'a');
    std::string outcomes;
    // Each answer is read before the next child is let go, which fixes the order: "yn" is the
    // first winning and the second refused, while "yy" would mean both took the lock.
    for (Child& child : children) {
        (void)!::write(child.go[1], "g", 1);
        outcomes += race::readByte(result[0]);
    }
    ::close(hold[1]);
    // hold's write end must be closed before this wait, or the children would never exit.
    for (Child& child : children) {
        ::waitpid(child.pid, nullptr, 0);
        ::close(child.go[0]);
        ::close(child.go[1]);
    }
    for (int fd : {arrived[0], arrived[1], result[0], result[1]})
        ::close(fd);
    EXPECT_EQ(outcomes, "yn");
}

TEST(UpdaterLockTest, ReplaceManagedDirOnlyCleansInsideItsParent)
{
    testing::TempDir dir;
    testing::writeFile(dir / "staging/r1/old", "x");
    // The parent itself, a folder above it, and a path that begins with the parent's text but
    // leads out through "..".
    for (const std::string& folder : {dir / "staging", dir.path(), dir / "staging/../other"}) {
        auto err = replaceManagedDir(Deadline::none(), folder, dir / "staging");
        ASSERT_TRUE(err) << folder;
        EXPECT_EQ(err->message(), "拒绝清理非 staging 目录");
    }
    EXPECT_TRUE(testing::exists(dir / "staging/r1/old"));
    // An accepted folder is emptied but still exists afterwards, ready to be filled.
    ASSERT_FALSE(replaceManagedDir(Deadline::none(), dir / "staging/r1", dir / "staging"));
    EXPECT_FALSE(testing::exists(dir / "staging/r1/old"));
    EXPECT_TRUE(testing::exists(dir / "staging/r1"));
}

} // namespace
} // namespace updater
