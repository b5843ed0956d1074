// The X server ending in the middle of a session: the driver answers the next requests as a gone
// target, closes in order and stays silent, instead of being ended by Xlib. The test runs its own
// Xvfb, so that it can end it. Needs Xvfb, a D-Bus session bus and the accessibility bus; skips
// itself without them.
#include <cstdlib>
#include <fstream>
#include <iterator>
#include <optional>
#include <thread>

#include <gtest/gtest.h>

#include <csignal>
#include <fcntl.h>
#include <poll.h>
#include <sys/wait.h>
#include <unistd.h>

#include "app_process.h"
#include "desktop_turn.h"
#include "driver_process.h"
#include "runtime/computer/driver/linux/accessibility.h"

namespace computer::testing {
namespace {

using namespace std::chrono_literals;

constexpr const char* AppName = "computer-linux-test-app";

// An Xvfb of the test's own, named in $DISPLAY while it lives.
class PrivateXServer {
public:
    PrivateXServer()
    {
        int ready[2];
        if (::pipe2(ready, O_CLOEXEC) != 0)
            return;
        pid_ = ::fork();
        if (pid_ == 0) {
            ::dup2(ready[1], 3); // dup2 clears close-on-exec on the copy
            const int quiet = ::open("/dev/null", O_WRONLY);
            ::dup2(quiet, STDERR_FILENO);
            ::execlp("Xvfb", "Xvfb", "-displayfd", "3", "-screen", "0", "800x600x24", "-nolisten", "tcp", "-noreset",
                static_cast<char*>(nullptr));
            ::_exit(127);
        }
        ::close(ready[1]);
        // Xvfb writes its display number once it accepts connections.
        std::string number;
        pollfd p{ready[0], POLLIN, 0};
        char c = 0;
        while (::poll(&p, 1, 10'000) == 1 && ::read(ready[0], &c, 1) == 1 && c != '\n')
            number += c;
        ::close(ready[0]);
        if (number.empty())
            return;
        if (const char* previous = std::getenv("DISPLAY"))
            previous_ = previous;
        ::setenv("DISPLAY", (":" + number).c_str(), 1);
        running_ = true;
    }
    ~PrivateXServer()
    {
        end();
        if (previous_)
            ::setenv("DISPLAY", previous_->c_str(), 1);
        else
            ::unsetenv("DISPLAY");
    }

    bool running() const { return running_; }
    // Kills the server and waits until it is gone, with it every connection to it.
    void end()
    {
        if (pid_ <= 0)
            return;
        ::kill(pid_, SIGKILL);
        ::waitpid(pid_, nullptr, 0);
        pid_ = -1;
    }

private:
    pid_t pid_ = -1;
    bool running_ = false;
    std::optional<std::string> previous_;
};

// Continues a stopped process when the test ends, whichever way.
struct ContinueOnExit {
    pid_t pid;
    ~ContinueOnExit() { ::kill(pid, SIGCONT); }
};

TEST(LinuxDesktopLostDisplayTest, AnswersAsAGoneTargetAndClosesInOrder)
{
    // The turn comes first, as in the other desktop tests.
    DesktopTurn turn;
    if (!std::getenv("DBUS_SESSION_BUS_ADDRESS"))
        GTEST_SKIP() << "no D-Bus session bus (run under dbus-run-session)";
    if (!linux_desktop::accessibilityAvailable())
        GTEST_SKIP() << "no accessibility bus (at-spi2-core)";
    PrivateXServer server;
    if (!server.running())
        GTEST_SKIP() << "Xvfb cannot be started";

    AppProcess app(binDir() + "/" + AppName);
    for (auto line = app.readLine(10s); line != "ready"; line = app.readLine(10s))
        ASSERT_TRUE(line) << "the test application did not start";
    const auto until = std::chrono::steady_clock::now() + 10s;
    while (!linux_desktop::applicationOf(app.pid()) && std::chrono::steady_clock::now() < until)
        std::this_thread::sleep_for(100ms);
    ASSERT_TRUE(linux_desktop::applicationOf(app.pid())) << "the application is not on the accessibility bus";

    const std::string errorLog = ::testing::TempDir() + "lost-display-driver.err";
    DriverProcess driver(binDir() + "/computer-linux-test-driver", {}, DriverProcess::Wiring::Pipes, errorLog);
    frames::Bootstrap bootstrap = validBootstrap();
    bootstrap.set_driver("linux");
    bootstrap.set_target_id(std::string("application:") + AppName);
    ASSERT_TRUE(driver.agent().send(bootstrap));
    auto opened = driver.agent().call(openRequest(1));
    ASSERT_TRUE(opened && opened->failure() == frames::FAILURE_NONE);
    auto seen = driver.agent().call(observeRequest(2, true));
    ASSERT_TRUE(seen && seen->has_observation());

    // The application is held, so that it is still there when the driver next reaches the
    // display: only the display is gone.
    ::kill(app.pid(), SIGSTOP);
    ContinueOnExit resume{app.pid()};
    server.end();

    wire::Action click;
    click.set_action_id("click-1");
    click.set_observation_id(seen->observation().observation_id());
    click.set_surface_revision(seen->observation().surface_revision());
    click.set_ownership_revision(TestLeaseRevision);
    click.set_kind(wire::ACTION_KIND_CLICK);
    click.mutable_pointer()->mutable_at()->set_x(0.5);
    click.mutable_pointer()->mutable_at()->set_y(0.5);
    click.mutable_pointer()->set_button(wire::BUTTON_LEFT);
    auto clicked = driver.agent().call(actionRequest(3, click));
    ASSERT_TRUE(clicked) << "the driver ended instead of answering";
    EXPECT_EQ(clicked->failure(), frames::FAILURE_STALE);
    EXPECT_EQ(clicked->receipt().outcome(), wire::OUTCOME_NOT_EXECUTED);

    auto again = driver.agent().call(observeRequest(4, true));
    ASSERT_TRUE(again);
    EXPECT_EQ(again->failure(), frames::FAILURE_STALE);

    frames::Request close = boundRequest(5);
    close.mutable_close();
    auto closed = driver.agent().call(close);
    ASSERT_TRUE(closed);
    EXPECT_TRUE(closed->has_closed());
    EXPECT_TRUE(driver.agent().seesEnd());
    EXPECT_EQ(driver.wait(), 0);
    std::ifstream log(errorLog);
    EXPECT_EQ(std::string(std::istreambuf_iterator<char>(log), {}), "");
}

} // namespace
} // namespace computer::testing
