/*
 * Tests the exchange in which the updater announces that it is ready, reads one answer line and
 * goes on only when that line is the exact exit line. The first tests call the handoff directly
 * over two pipes inside one process, so the answer has to be in the pipe before the call. The
 * end-to-end tests run the updater as a child process, with a sleep process playing the UI, and
 * check exit code, output and installed version. A refused handoff must leave the old release in
 * place.
 */
#include "e2e_support.h"
#include "stdio_handoff.h"

#include <csignal>
#include <fcntl.h>
#include <sys/wait.h>
#include <unistd.h>

namespace updater {
namespace {

// Pipes standing in for the UI's ends of the updater's standard input and output.
struct UiPipes {
    int toUpdater[2];
    int fromUpdater[2];
    UiPipes()
    {
        // Without this, writing to a pipe whose read end is closed would kill the test process;
        // ignored, the signal turns into an EPIPE error that the closed-output test can look at.
        std::signal(SIGPIPE, SIG_IGN);
        EXPECT_EQ(::pipe2(toUpdater, O_CLOEXEC), 0);
        EXPECT_EQ(::pipe2(fromUpdater, O_CLOEXEC), 0);
    }
    ~UiPipes()
    {
        // A test that closes an end itself sets it to -1, so that no descriptor is closed twice
        // here.
        for (int fd : {toUpdater[0], toUpdater[1], fromUpdater[0], fromUpdater[1]})
            if (fd >= 0)
                ::close(fd);
    }
    // The answers are at most 130 bytes, which a pipe buffers, so this write does not block
    // although nobody reads yet.
    void answer(const std::string& text) { EXPECT_EQ(::write(toUpdater[1], text.data(), text.size()), static_cast<ssize_t>(text.size())); }
    Status handOff(Clock::duration timeout = std::chrono::seconds(5))
    {
        return handOffToUi(Deadline::none(), toUpdater[0], fromUpdater[1], timeout);
    }
};

TEST(UpdaterHandoffTest, ExitLineConfirmsAfterTheReadyLine)
{
    UiPipes ui;
    ui.answer("UPDATER_HANDOFF_EXIT_V1\n");
    // A Status is true when it holds an error, so false means the handoff was confirmed.
    EXPECT_FALSE(ui.handOff());
    char buf[64] = {};
    // The ready line has 24 characters and a newline, 25 bytes in all; the zeroed buffer ends the
    // string for the comparison below.
    EXPECT_EQ(::read(ui.fromUpdater[0], buf, sizeof buf), 25);
    EXPECT_STREQ(buf, "UPDATER_HANDOFF_READY_V1\n");
}

TEST(UpdaterHandoffTest, RefusesEverythingElse)
{
    struct Case {
        std::string answer;
        bool closeInput;
        std::string message;
    };
    const std::string refused = "UI 未确认退出，更新已取消: ";
    // The cases differ in how the line ends: a carriage return makes it another line, a missing
    // newline on a closed pipe is EOF, 130 bytes without a newline overflow the reader's buffer,
    // and silence on an open pipe runs into the timeout.
    for (const Case& c : {Case{"UPDATER_HANDOFF_EXIT_V1\r\n", false, refused + "UI 更新交接确认无效"},
                          Case{"EXIT\n", false, refused + "UI 更新交接确认无效"},
                          Case{"UPDATER_HANDOFF_EXIT_V1", true, refused + "EOF"},
                          Case{std::string(130, 'x'), false, refused + "bufio: buffer full"},
                          Case{"", false, "等待 UI 交接确认超时，更新已取消"}}) {
        UiPipes ui;
        ui.answer(c.answer);
        if (c.closeInput) {
            ::close(ui.toUpdater[1]);
            // The pipe reports EOF only once its write end is closed; left open, the unfinished
            // line would be waited for.
            ui.toUpdater[1] = -1;
        }
        auto err = ui.handOff(std::chrono::milliseconds(150));
        ASSERT_TRUE(err) << c.answer;
        EXPECT_EQ(err->message(), c.message);
    }
}

TEST(UpdaterHandoffTest, ClosedOutputFailsTheNotice)
{
    UiPipes ui;
    ::close(ui.fromUpdater[0]);
    ui.fromUpdater[0] = -1;
    auto err = ui.handOff();
    ASSERT_TRUE(err);
    EXPECT_EQ(err->message().rfind("通知 UI 更新准备完成: ", 0), 0u);
}

class UpdaterHandoffE2E : public e2e::UpdaterE2E {
protected:
    std::vector<std::string> handoffArgs(long uiPid) const
    {
        auto args = applyArgs("1.0.0");
        args.insert(args.end(), {"--relaunch", "--handoff-stdio", "--progress-json", "--wait-pid", std::to_string(uiPid)});
        return args;
    }
    std::map<std::string, std::string> env(int timeoutMs = 5000) const
    {
        auto e = fx.env();
        e["UPDATER_TEST_HANDOFF_TIMEOUT_MS"] = std::to_string(timeoutMs);
        return e;
    }
};

TEST_F(UpdaterHandoffE2E, ReadyExitWaitForTheUiAndRelaunch)
{
    initTarget();
    e2e::ReleaseOptions release;
    release.launchPath = "bin/app";
    fx.publish(release);
    testing::ChildProcess ui("/bin/sleep", {"30"});
    testing::ChildProcess updater(testing::crashTestBinary(), handoffArgs(ui.pid()), env());
    auto ready = updater.readLine(std::chrono::seconds(10));
    ASSERT_TRUE(ready);
    EXPECT_EQ(*ready, "UPDATER_HANDOFF_READY_V1\n");
    updater.writeStdin("UPDATER_HANDOFF_EXIT_V1\n");
    // The UI is still running: nothing is activated yet.
    std::this_thread::sleep_for(std::chrono::milliseconds(400));
    EXPECT_EQ(installedVersion(), "1.0.0\n");
    ui.kill();
    ui.wait();  // reaped: the UI has exited
    auto r = updater.wait();
    EXPECT_EQ(r.exitCode, 0) << r.err;
    EXPECT_EQ(r.out, "");
    EXPECT_EQ(installedVersion(), "2.0.0\n");
    // The relaunched program may write its marker after the updater has exited, so poll for up to
    // 100 times 20 ms, two seconds.
    for (int i = 0; i < 100 && !testing::exists(fx.dir / "app/launched-2.0.0"); ++i)
        std::this_thread::sleep_for(std::chrono::milliseconds(20));
    EXPECT_TRUE(testing::exists(fx.dir / "app/launched-2.0.0"));
}

TEST_F(UpdaterHandoffE2E, WrongAnswerOrSilenceLeavesTheUiInPlace)
{
    initTarget();
    e2e::ReleaseOptions release;
    fx.publish(release);
    testing::ChildProcess ui("/bin/sleep", {"30"});
    struct Case {
        std::string answer;
        std::string message;
    };
    for (const Case& c : {Case{"UPDATER_HANDOFF_EXIT_V1\r\n", "UI 未确认退出，更新已取消: UI 更新交接确认无效\n"},
                          Case{"", "等待 UI 交接确认超时，更新已取消\n"}}) {
        testing::ChildProcess updater(testing::crashTestBinary(), handoffArgs(ui.pid()), env(300));
        ASSERT_EQ(updater.readLine(std::chrono::seconds(10)).value_or(""), "UPDATER_HANDOFF_READY_V1\n");
        updater.writeStdin(c.answer);
        auto r = updater.wait();
        EXPECT_EQ(r.exitCode, 1);
        EXPECT_EQ(r.out, "");
        // Only the end of stderr is compared, so lines printed before the error do not matter.
        EXPECT_EQ(r.err.substr(r.err.size() - c.message.size()), c.message);
        EXPECT_EQ(installedVersion(), "1.0.0\n");
        EXPECT_EQ(state()["active_release_id"], "r1");
        EXPECT_FALSE(testing::exists(root() + "/update.lock"));
    }
}

TEST_F(UpdaterHandoffE2E, NothingToInstallSaysSo)
{
    initTarget();
    e2e::ReleaseOptions release;
    fx.publish(release);
    // The test names itself as the UI. It cannot exit while run() waits for the updater, so the
    // answer has to come without waiting for that process.
    auto args = handoffArgs(::getpid());
    // The index relies on the order in which applyArgs lists its arguments and has to follow any
    // change there.
    args[6] = "2.0.0";  // --current-version
    auto r = run(args);
    EXPECT_EQ(r.exitCode, 0) << r.err;
    EXPECT_EQ(r.out, "UPDATER_HANDOFF_NO_UPDATE_V1\n");
}

TEST_F(UpdaterHandoffE2E, VersionedReleasesCannotBeHandedOver)
{
    initTarget();
    e2e::ReleaseOptions release;
    release.activationMode = "versioned";
    fx.publish(release);
    auto r = run(handoffArgs(::getpid()));
    EXPECT_EQ(r.exitCode, 1);
    EXPECT_EQ(r.out, "");
    // Cuts out the last line: the search starts before the final newline and finds the one ahead
    // of it. With a single line rfind returns npos, and npos + 1 wraps to 0, which takes the whole
    // text.
    EXPECT_EQ(r.err.substr(r.err.rfind('\n', r.err.size() - 2) + 1), "应用交接只支持替换已安装目标\n");
}

} // namespace
} // namespace updater
