// The Linux desktop end to end: the driver program over real pipes observes and drives the
// test application, and the application's own output shows the effects. Needs an X display,
// a D-Bus session bus and the accessibility bus; skips itself without them.
#include <cerrno>
#include <cstdlib>
#include <map>
#include <sstream>
#include <thread>

#include <gtest/gtest.h>

#include "app_process.h"
#include "desktop_turn.h"
#include "driver_process.h"
#include "runtime/computer/driver/linux/accessibility.h"
#include "runtime/computer/driver/linux/x_display.h"

// Last, so that Xlib's macros meet none of the names above.
#include <X11/Xlib.h>
#include <X11/extensions/XTest.h>
#include <X11/keysym.h>

namespace computer::testing {
namespace {

using namespace std::chrono_literals;

constexpr const char* AppName = "computer-linux-test-app";
constexpr double WindowWidth = 400;
constexpr double WindowHeight = 300;

struct Rect {
    double x = 0, y = 0, width = 0, height = 0;
    // The centre as fractions of the window.
    double fx() const { return (x + width / 2) / WindowWidth; }
    double fy() const { return (y + height / 2) / WindowHeight; }
};

Rect parseRect(const std::string& text)
{
    Rect r;
    char comma = 0;
    std::istringstream in(text);
    in >> r.x >> comma >> r.y >> comma >> r.width >> comma >> r.height;
    return r;
}

const wire::Element* findElement(const wire::Observation& seen, const std::string& name)
{
    for (const wire::Element& e : seen.elements())
        if (e.name() == name)
            return &e;
    return nullptr;
}

bool offers(const wire::Element& e, wire::ActionKind kind)
{
    return std::find(e.actions().begin(), e.actions().end(), kind) != e.actions().end();
}

wire::Action planned(const std::string& id, const wire::Observation& seen, wire::ActionKind kind)
{
    wire::Action a;
    a.set_action_id(id);
    a.set_observation_id(seen.observation_id());
    a.set_surface_revision(seen.surface_revision());
    a.set_ownership_revision(TestLeaseRevision);
    a.set_kind(kind);
    return a;
}

wire::Action pointerAt(const std::string& id, const wire::Observation& seen, wire::ActionKind kind, const Rect& r)
{
    wire::Action a = planned(id, seen, kind);
    a.mutable_pointer()->mutable_at()->set_x(r.fx());
    a.mutable_pointer()->mutable_at()->set_y(r.fy());
    a.mutable_pointer()->set_button(wire::BUTTON_LEFT);
    return a;
}

class LinuxDesktopEndToEndTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        // The turn comes first: a test waiting for it must not yet be a client of the
        // accessibility bus, which would wait on a process blocked in the lock.
        turn_ = std::make_unique<DesktopTurn>();
        // Held open for the whole test: an X server without clients resets and refuses
        // connections meanwhile.
        if (std::getenv("DISPLAY") && *std::getenv("DISPLAY"))
            display_ = linux_desktop::XDisplay::open();
        if (!display_)
            GTEST_SKIP() << "no reachable X display (run under Xvfb)";
        if (!std::getenv("DBUS_SESSION_BUS_ADDRESS"))
            GTEST_SKIP() << "no D-Bus session bus (run under dbus-run-session)";
        if (!linux_desktop::accessibilityAvailable())
            GTEST_SKIP() << "no accessibility bus (at-spi2-core)";
        app_ = std::make_unique<AppProcess>(binDir() + "/" + AppName);
        for (auto line = app_->readLine(10s); line && *line != "ready"; line = app_->readLine(10s)) {
            const std::size_t colon = line->find(':');
            if (colon != std::string::npos)
                layout_[line->substr(0, colon)] = parseRect(line->substr(colon + 1));
        }
        ASSERT_EQ(layout_.size(), 3u) << "the test application did not start";
        // The application registers on the accessibility bus shortly after it shows.
        const auto until = std::chrono::steady_clock::now() + 10s;
        while (!linux_desktop::applicationOf(app_->pid()) && std::chrono::steady_clock::now() < until)
            std::this_thread::sleep_for(100ms);
        ASSERT_TRUE(linux_desktop::applicationOf(app_->pid())) << "the application is not on the accessibility bus";
    }

    frames::Bootstrap bootstrap() const
    {
        frames::Bootstrap b = validBootstrap();
        b.set_driver("linux");
        b.set_target_id(std::string("application:") + AppName);
        return b;
    }

    // Requests are numbered strictly in order.
    uint64_t nextRequest() { return ++lastRequest_; }

    wire::Observation observe(bool image)
    {
        auto observed = agent().call(observeRequest(nextRequest(), image));
        EXPECT_TRUE(observed && observed->has_observation()) << (observed ? observed->failure() : -1);
        return observed ? observed->observation() : wire::Observation();
    }

    std::optional<frames::Response> act(const wire::Action& action)
    {
        return agent().call(actionRequest(nextRequest(), action));
    }

    void moveWindowBy(int pixels)
    {
        Display* display = XOpenDisplay(nullptr);
        ASSERT_TRUE(display);
        linux_desktop::WindowBounds bounds;
        const linux_desktop::WindowId window = display_->frontWindow(app_->pid(), bounds);
        ASSERT_NE(window, 0u);
        XMoveWindow(display, window, static_cast<int>(bounds.x) + pixels, static_cast<int>(bounds.y));
        XSync(display, False);
        XCloseDisplay(display);
        // The move is done once the server reports the new place.
        const auto until = std::chrono::steady_clock::now() + 2s;
        linux_desktop::WindowBounds now = bounds;
        while (now == bounds && std::chrono::steady_clock::now() < until)
            display_->frontWindow(app_->pid(), now);
        EXPECT_NE(now, bounds);
    }

    static void holdShift(bool down)
    {
        Display* display = XOpenDisplay(nullptr);
        ASSERT_TRUE(display);
        XTestFakeKeyEvent(display, XKeysymToKeycode(display, XK_Shift_L), down, CurrentTime);
        XSync(display, False);
        XCloseDisplay(display);
    }

    // Starts the driver and opens the test application through it.
    void openDriver()
    {
        driver_ = std::make_unique<DriverProcess>(binDir() + "/computer-linux-test-driver");
        ASSERT_TRUE(agent().send(bootstrap()));
        auto opened = agent().call(openRequest(nextRequest()));
        ASSERT_TRUE(opened);
        ASSERT_EQ(opened->failure(), frames::FAILURE_NONE);
        EXPECT_TRUE(opened->capabilities().image());
    }

    // Closes the session; the driver ends in good order and nothing else reached the application.
    void closeDriver()
    {
        frames::Request close = boundRequest(nextRequest());
        close.mutable_close();
        auto closed = agent().call(close);
        ASSERT_TRUE(closed);
        EXPECT_TRUE(closed->has_closed());
        EXPECT_TRUE(agent().seesEnd());
        EXPECT_EQ(driver_->wait(), 0);
        EXPECT_EQ(app_->readLine(300ms), std::nullopt);
    }

    NodeAgentSide& agent() { return driver_->agent(); }

    // Declared first, so the turn ends only after the application and the driver have ended.
    std::unique_ptr<linux_desktop::XDisplay> display_;
    std::unique_ptr<DesktopTurn> turn_;
    std::unique_ptr<AppProcess> app_;
    std::unique_ptr<DriverProcess> driver_;
    std::map<std::string, Rect> layout_;
    uint64_t lastRequest_ = 0;
};

TEST_F(LinuxDesktopEndToEndTest, ObservesTheTreeAndTheWindow)
{
    openDriver();
    const wire::Observation seen = observe(true);
    EXPECT_EQ(seen.surface_revision(), 1u);
    EXPECT_EQ(seen.elements(0).parent_id(), "");
    const wire::Element* button = findElement(seen, "Press me");
    const wire::Element* field = findElement(seen, "Name");
    const wire::Element* password = findElement(seen, "Password");
    ASSERT_TRUE(button && field && password);
    EXPECT_TRUE(offers(*button, wire::ACTION_KIND_INVOKE));
    EXPECT_TRUE(offers(*field, wire::ACTION_KIND_SET_VALUE));
    EXPECT_TRUE(offers(*field, wire::ACTION_KIND_FOCUS));
    // The password field gives nothing away.
    EXPECT_EQ(password->value(), "");
    EXPECT_EQ(password->actions_size(), 0);
    // A 400 by 300 window is taken at twice its size.
    ASSERT_TRUE(seen.has_image());
    EXPECT_EQ(seen.image().mime(), "image/png");
    EXPECT_EQ(seen.image().width(), 800u);
    EXPECT_EQ(seen.image().height(), 600u);
    EXPECT_EQ(seen.image().data().substr(1, 3), "PNG");

    // A budget of one element gives the application alone, marked truncated.
    frames::Request small = observeRequest(nextRequest(), false);
    small.mutable_observe()->set_max_elements(1);
    auto truncated = agent().call(small);
    ASSERT_TRUE(truncated && truncated->has_observation());
    EXPECT_EQ(truncated->observation().elements_size(), 1);
    EXPECT_TRUE(truncated->observation().truncated());
    closeDriver();
}

TEST_F(LinuxDesktopEndToEndTest, ElementActionsReachTheApplication)
{
    openDriver();
    wire::Observation seen = observe(false);
    wire::Action invoke = planned("invoke-1", seen, wire::ACTION_KIND_INVOKE);
    invoke.mutable_element()->set_element_id(findElement(seen, "Press me")->element_id());
    auto invoked = act(invoke);
    ASSERT_TRUE(invoked);
    EXPECT_EQ(invoked->failure(), frames::FAILURE_NONE);
    EXPECT_EQ(invoked->receipt().outcome(), wire::OUTCOME_EXECUTED);
    EXPECT_EQ(app_->readLine(), "clicked");

    seen = observe(false);
    wire::Action type = planned("set-1", seen, wire::ACTION_KIND_SET_VALUE);
    type.mutable_element()->set_element_id(findElement(seen, "Name")->element_id());
    type.mutable_element()->set_text("hello");
    auto typed = act(type);
    ASSERT_TRUE(typed);
    EXPECT_EQ(typed->failure(), frames::FAILURE_NONE);
    EXPECT_EQ(app_->readLine(), "text:hello");
    seen = observe(false);
    EXPECT_EQ(findElement(seen, "Name")->value(), "hello");

    // The password field offered no action, so the plan is refused before the desktop is touched.
    wire::Action secret = planned("set-2", seen, wire::ACTION_KIND_SET_VALUE);
    secret.mutable_element()->set_element_id(findElement(seen, "Password")->element_id());
    secret.mutable_element()->set_text("guess");
    auto refused = act(secret);
    ASSERT_TRUE(refused);
    EXPECT_EQ(refused->failure(), frames::FAILURE_STALE);
    closeDriver();
}

TEST_F(LinuxDesktopEndToEndTest, PointerInputClicksScrollsAndDrags)
{
    openDriver();
    wire::Observation seen = observe(true);
    auto clicked = act(pointerAt("click-1", seen, wire::ACTION_KIND_CLICK, layout_["button"]));
    ASSERT_TRUE(clicked);
    EXPECT_EQ(clicked->failure(), frames::FAILURE_NONE);
    EXPECT_EQ(clicked->receipt().outcome(), wire::OUTCOME_EXECUTED);
    EXPECT_EQ(app_->readLine(), "clicked");

    // 60 pixels down are two wheel clicks of 40.
    seen = observe(true);
    wire::Action scroll = pointerAt("scroll-1", seen, wire::ACTION_KIND_SCROLL, layout_["pad"]);
    scroll.mutable_pointer()->set_button(wire::BUTTON_UNSPECIFIED);
    scroll.mutable_pointer()->set_delta_y(60);
    auto scrolled = act(scroll);
    ASSERT_TRUE(scrolled);
    EXPECT_EQ(scrolled->failure(), frames::FAILURE_NONE);
    EXPECT_EQ(app_->readLine(), "wheel:down");
    EXPECT_EQ(app_->readLine(), "wheel:down");

    // Less than half a pixel sends nothing.
    seen = observe(true);
    wire::Action nothing = pointerAt("scroll-2", seen, wire::ACTION_KIND_SCROLL, layout_["pad"]);
    nothing.mutable_pointer()->set_button(wire::BUTTON_UNSPECIFIED);
    nothing.mutable_pointer()->set_delta_x(0.4);
    nothing.mutable_pointer()->set_delta_y(-0.4);
    auto none = act(nothing);
    ASSERT_TRUE(none);
    EXPECT_EQ(none->failure(), frames::FAILURE_UNSUPPORTED);
    EXPECT_EQ(none->receipt().outcome(), wire::OUTCOME_NOT_EXECUTED);

    // A drag across the pad with shift held for it: one press, one release, both with shift.
    seen = observe(true);
    const Rect pad = layout_["pad"];
    wire::Action drag = pointerAt("drag-1", seen, wire::ACTION_KIND_DRAG, pad);
    drag.mutable_pointer()->mutable_at()->set_x((pad.x + 10) / WindowWidth);
    drag.mutable_pointer()->mutable_to()->set_x((pad.x + pad.width - 10) / WindowWidth);
    drag.mutable_pointer()->mutable_to()->set_y(pad.fy());
    drag.mutable_pointer()->add_modifiers("SHIFT");
    auto dragged = act(drag);
    ASSERT_TRUE(dragged);
    EXPECT_EQ(dragged->failure(), frames::FAILURE_NONE);
    EXPECT_EQ(dragged->receipt().outcome(), wire::OUTCOME_EXECUTED);
    EXPECT_EQ(app_->readLine(), "pad:press shift");
    EXPECT_EQ(app_->readLine(), "pad:release shift");
    closeDriver();
}

TEST_F(LinuxDesktopEndToEndTest, TheGateRefusesUnsafePointerInput)
{
    openDriver();
    // Without an image there is no captured window to aim at.
    wire::Observation seen = observe(false);
    auto blind = act(pointerAt("click-1", seen, wire::ACTION_KIND_CLICK, layout_["button"]));
    ASSERT_TRUE(blind);
    EXPECT_EQ(blind->failure(), frames::FAILURE_UNSUPPORTED);

    // A point over the password field.
    seen = observe(true);
    auto secret = act(pointerAt("click-2", seen, wire::ACTION_KIND_CLICK, layout_["password"]));
    ASSERT_TRUE(secret);
    EXPECT_EQ(secret->failure(), frames::FAILURE_PERMISSION);
    EXPECT_EQ(secret->receipt().outcome(), wire::OUTCOME_NOT_EXECUTED);

    // The user holding shift.
    seen = observe(true);
    holdShift(true);
    auto busy = act(pointerAt("click-3", seen, wire::ACTION_KIND_CLICK, layout_["pad"]));
    holdShift(false);
    ASSERT_TRUE(busy);
    EXPECT_EQ(busy->failure(), frames::FAILURE_STALE);
    EXPECT_EQ(busy->receipt().outcome(), wire::OUTCOME_NOT_EXECUTED);

    // A window moved by one pixel since the capture, until the next observation with an image.
    seen = observe(true);
    moveWindowBy(1);
    auto moved = act(pointerAt("click-4", seen, wire::ACTION_KIND_CLICK, layout_["button"]));
    ASSERT_TRUE(moved);
    EXPECT_EQ(moved->failure(), frames::FAILURE_STALE);
    EXPECT_EQ(moved->receipt().outcome(), wire::OUTCOME_NOT_EXECUTED);
    seen = observe(true);
    auto again = act(pointerAt("click-5", seen, wire::ACTION_KIND_CLICK, layout_["button"]));
    ASSERT_TRUE(again);
    EXPECT_EQ(again->failure(), frames::FAILURE_NONE);
    EXPECT_EQ(app_->readLine(), "clicked");

    // A drag that reaches the password field half way stops there and lets go of the button.
    // Its outcome is unknown, which ends the session's use, so it comes last.
    seen = observe(true);
    wire::Action drag = pointerAt("drag-1", seen, wire::ACTION_KIND_DRAG, layout_["pad"]);
    drag.mutable_pointer()->mutable_to()->set_x(layout_["password"].fx());
    drag.mutable_pointer()->mutable_to()->set_y(layout_["password"].fy());
    auto stopped = act(drag);
    ASSERT_TRUE(stopped);
    EXPECT_EQ(stopped->failure(), frames::FAILURE_PERMISSION);
    EXPECT_EQ(stopped->receipt().outcome(), wire::OUTCOME_UNKNOWN);
    EXPECT_EQ(app_->readLine(), "pad:press");
    EXPECT_EQ(app_->readLine(), "pad:release");

    closeDriver();
}

} // namespace
} // namespace computer::testing
