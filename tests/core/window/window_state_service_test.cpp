/*
 * Runs the window state service against a fake window, an in-memory preference store and a fake
 * clock, so that saving, hiding and quitting can be followed step by step. Tests seed the store,
 * call init, then play the window's part by calling the listener that init registered. The
 * service's answers show up as counters and recorded moves on the fake window, or as stored
 * values. Timed work advances only when a test moves the clock or drives a task, so a call to the
 * listener is usually followed by clock.advance.
 */
#include "core/async/delay.h"
#include "core/async/one_shot.h"
#include "core/persistence/app_preferences.h"
#include "core/persistence/memory_preference_store.h"
#include "core/window/application_exit_hook.h"
#include "core/window/main_window_options.h"
#include "core/window/window_state_service.h"

#include "fake_clock/drive_task.h"

#include <QCoreApplication>

#include <gtest/gtest.h>

using namespace tolvane;

namespace {

// Tests set the public fields to choose what the service sees and read them to learn what it did.
// setPosition records the request without changing rect, so a restored position does not alter the
// bounds that are saved later.
class FakeWindowManager final : public WindowManager {
public:
    QRect bounds() const override { return rect; }
    bool isMaximized() const override { return maximized; }
    bool isFullScreen() const override { return fullScreen; }
    void setPosition(const QPoint& topLeft) override { moves.append(topLeft); }
    QCoro::Task<void> hide() override
    {
        // Counted before the wait, so a hide that is still running already shows. With hideMs at
        // 100 a test can send a second close in between.
        ++hides;
        co_await delay(hideMs);
    }
    QCoro::Task<void> setPreventClose(bool prevent) override
    {
        preventClose = prevent;
        co_return;
    }
    void addListener(WindowListener* listener) override { this->listener = listener; }

    QRect rect{10, 20, 1000, 700};
    bool maximized = false;
    bool fullScreen = false;
    bool preventClose = false;
    int hides = 0;
    qint64 hideMs = 0;
    QList<QPoint> moves;
    WindowListener* listener = nullptr;
};

class WindowStateTest : public ::testing::Test {
protected:
    // The service reaches its preferences through this application-wide setting, while tests use
    // prefs directly; both are the same object.
    void SetUp() override { setAppPreferences(prefs); }
    // The setting outlives the fixture, so a fresh store replaces this test's values before the
    // next test.
    void TearDown() override { setAppPreferences(std::make_shared<MemoryPreferenceStore>()); }
    void init(WindowStateService::ExitCleanup cleanup = {})
    {
        driveTask(clock, service.init(window, std::move(cleanup)));
    }
    int savedWrites() const { return writes; }

    // Members are destroyed in reverse order: the service goes before the window it was given, and
    // the clock goes last.
    ScopedFakeClock clock;
    std::shared_ptr<MemoryPreferenceStore> prefs = std::make_shared<MemoryPreferenceStore>();
    FakeWindowManager window;
    WindowStateService service;
    int writes = 0;
};

// Counts a run as soon as it starts, then waits on the fake clock. The value of fail is copied at
// the call, so a later change affects the next run and not one already waiting.
QCoro::Task<void> cleanupAfter(int* runs, qint64 ms, bool fail)
{
    ++*runs;
    co_await delay(ms);
    if (fail) {
        throw std::runtime_error("node agent would not stop");
    }
}

}  // namespace

TEST_F(WindowStateTest, FirstRunOpensAtTheDefaultCentredSize)
{
    EXPECT_EQ(WindowStateService::readSavedSize(), std::nullopt);
    const MainWindowOptions options = mainWindowOptions(WindowStateService::readSavedSize());
    EXPECT_EQ(options.size, QSize(1280, 850));
    EXPECT_TRUE(options.center);
    EXPECT_EQ(options.minimumSize, QSize(900, 600));
    init();
    EXPECT_TRUE(window.moves.isEmpty());
    EXPECT_TRUE(window.preventClose);
}

TEST_F(WindowStateTest, SavedGeometryIsRestoredOnlyWhenComplete)
{
    kWindowWidth.write(*prefs, 1000);
    kWindowHeight.write(*prefs, 700);
    kWindowX.write(*prefs, 40);
    const MainWindowOptions options = mainWindowOptions(WindowStateService::readSavedSize());
    EXPECT_EQ(options.size, QSize(1000, 700));
    EXPECT_FALSE(options.center);
    init();
    EXPECT_TRUE(window.moves.isEmpty());  // "window_y" missing

    kWindowY.write(*prefs, 60);
    init();
    // One move in total over both init calls: the incomplete geometry of the first added nothing
    // to the list.
    EXPECT_EQ(window.moves, QList<QPoint>{QPoint(40, 60)});
}

TEST_F(WindowStateTest, MovesAreSavedAtMostEvery500Ms)
{
    init();
    QList<double> savedX;
    // Saving follows the first move by 500 ms and is not put off by later ones. Moves at 0 to 480
    // ms are steps 0 to 24, so the save at 500 ms stores 24; step 25 starts the next wait, which
    // stores 49. A timer restarted by each move would store nothing during the whole run.
    for (int step = 0; step < 100; ++step) {  // two seconds of moves, one every 20 ms
        window.rect.moveLeft(step);
        window.listener->onWindowMoved();
        clock.advance(20);
        const auto x = kWindowX.stored(*prefs);
        // The store is read after every step, so a value is noted just when it differs from the
        // last one.
        if (x && (savedX.isEmpty() || savedX.last() != *x)) {
            savedX.append(*x);
        }
    }
    EXPECT_EQ(savedX, (QList<double>{24, 49, 74, 99}));
    EXPECT_EQ(kWindowWidth.stored(*prefs), 1000);
}

TEST_F(WindowStateTest, ClosingAMaximisedWindowHidesItAndKeepsTheGeometry)
{
    init();
    window.listener->onWindowMoved();
    // Lets the normal geometry, x 10 and width 1000, reach the store before the window is
    // maximised. The final expectations check that the 1920 wide rectangle did not replace it.
    clock.advance(500);
    window.maximized = true;
    window.rect = QRect(0, 0, 1920, 1080);
    window.listener->onWindowMaximize();
    window.hideMs = 100;
    window.listener->onWindowClose();
    window.listener->onWindowClose();  // while the first close is still hiding
    clock.advance(100);
    EXPECT_EQ(window.hides, 1);
    // The first hide has ended by now, so this close counts again; the guard covers a hide in
    // progress, not the rest of the session.
    window.listener->onWindowClose();
    clock.advance(100);
    EXPECT_EQ(window.hides, 2);
    EXPECT_EQ(kWindowWidth.stored(*prefs), 1000);
    EXPECT_EQ(kWindowX.stored(*prefs), 10);
}

// A close asks the close check first: a no keeps the window, and a close while the question is
// open asks nothing more; a yes hides it.
TEST_F(WindowStateTest, AClosePassesTheCloseCheckFirst)
{
    init();
    int asked = 0;
    std::shared_ptr<OneShot<bool>> answer;
    service.setCloseCheck([&]() -> QCoro::Task<bool> {
        ++asked;
        answer = std::make_shared<OneShot<bool>>();
        // The coroutine's own copy keeps the awaited OneShot alive even if a later question
        // replaces answer.
        const std::shared_ptr<OneShot<bool>> waiting = answer;
        co_return co_await waiting->wait();
    });
    for (const bool mayClose : {false, true}) {
        SCOPED_TRACE(mayClose ? "may close" : "stays");
        const int hides = window.hides;
        window.listener->onWindowClose();
        window.listener->onWindowClose();
        EXPECT_EQ(window.hides, hides) << "nothing hidden before the answer";
        ASSERT_NE(answer, nullptr) << "closed unasked";
        answer->complete(mayClose);
        // Moves no time, but lets the close that was waiting for the answer carry on.
        clock.advance(0);
        EXPECT_EQ(window.hides, hides + (mayClose ? 1 : 0));
    }
    EXPECT_EQ(asked, 2) << "one question a close";
    // Drops the lambda, which refers to locals of this test, before those locals go; the service
    // belongs to the fixture and lives longer.
    service.setCloseCheck({});
}

// Where a close ends the application, it does so only once the check allows, never hides the
// window, and a check that fails keeps the window (its unsaved work would go with the app).
TEST_F(WindowStateTest, ACloseThatEndsTheApplicationWaitsForTheCheck)
{
    init();
    int ends = 0;
    service.setCloseEndsApplication([&ends] { ++ends; });
    std::shared_ptr<OneShot<bool>> answer;
    service.setCloseCheck([&]() -> QCoro::Task<bool> {
        answer = std::make_shared<OneShot<bool>>();
        const std::shared_ptr<OneShot<bool>> waiting = answer;
        co_return co_await waiting->wait();
    });
    for (const bool mayClose : {false, true}) {
        SCOPED_TRACE(mayClose ? "may close" : "stays");
        const int before = ends;
        window.listener->onWindowClose();
        window.listener->onWindowClose();
        EXPECT_EQ(ends, before) << "nothing ended before the answer";
        ASSERT_NE(answer, nullptr);
        answer->complete(mayClose);
        clock.advance(0);
        EXPECT_EQ(ends, before + (mayClose ? 1 : 0));
    }
    EXPECT_EQ(window.hides, 0);

    service.setCloseCheck([]() -> QCoro::Task<bool> {
        throw std::runtime_error("page gone mid-question");
        // Not reached, but a co_return makes this lambda a coroutine. The exception is then kept
        // in the task and meets the service at its await, rather than being thrown by the call
        // itself.
        co_return true;
    });
    window.listener->onWindowClose();
    clock.advance(0);
    // Still the 1 from the round that allowed the close: the failed check added nothing.
    EXPECT_EQ(ends, 1);
    EXPECT_EQ(window.hides, 0);
    service.setCloseCheck({});
}

TEST_F(WindowStateTest, QuitRequestsShareOneCleanUpAndAFailureCancels)
{
    int runs = 0;
    bool fail = true;
    init([&runs, &fail] { return cleanupAfter(&runs, 1000, fail); });

    // Both requests are made before either is driven, so the second arrives while the 1000 ms
    // clean-up is pending. It joins that run and gets the same answer, which is why runs stays at
    // 1.
    auto first = service.requestApplicationExit();
    auto second = service.requestApplicationExit();
    EXPECT_EQ(driveTask(clock, std::move(first)), ExitAnswer::cancel);
    EXPECT_EQ(driveTask(clock, std::move(second)), ExitAnswer::cancel);
    EXPECT_EQ(runs, 1);
    EXPECT_EQ(kWindowX.stored(*prefs), 10);  // saved before the clean-up

    // The lambda reads fail by reference at each run. A cancelled exit is not remembered: the next
    // request starts a second clean-up, and its success gives exit.
    fail = false;
    EXPECT_EQ(driveTask(clock, service.requestApplicationExit()), ExitAnswer::exit);
    EXPECT_EQ(runs, 2);
}

TEST_F(WindowStateTest, QuitWithACleanUpThatFinishesAtOnceExits)
{
    // No node agent of ours to stop: the clean-up has nothing to wait for.
    int runs = 0;
    init([&runs]() -> QCoro::Task<void> {
        ++runs;
        co_return;
    });
    EXPECT_EQ(driveTask(clock, service.requestApplicationExit()), ExitAnswer::exit);
    // A finished exit is not cached either, so asking again runs the clean-up again, even though
    // this one completes without ever suspending.
    EXPECT_EQ(driveTask(clock, service.requestApplicationExit()), ExitAnswer::exit);
    EXPECT_EQ(runs, 2);
}

TEST_F(WindowStateTest, TerminateSignalGoesThroughTheExitFlow)
{
    int runs = 0;
    bool fail = true;
    init([&runs, &fail] { return cleanupAfter(&runs, 0, fail); });
    int quits = 0;
    // The second callback stands for quitting the application, so the test process survives and
    // quits tells whether the exit flow agreed.
    ApplicationExitHook hook([this] { return service.requestApplicationExit(); },
                             [&quits] { ++quits; });
    for (const bool failing : {true, false}) {
        fail = failing;
        ::raise(SIGTERM);
        // Pumps the event loop until the clean-up has started, which means a total of 1 run in the
        // failing round and 2 in the next. The limit of 20 turns turns a lost signal into a failed
        // expectation instead of a hang.
        for (int i = 0; i < 20 && runs < (failing ? 1 : 2); ++i) {
            QCoreApplication::processEvents(QEventLoop::AllEvents, 50);
        }
        // The clean-up waits on the fake clock even for 0 ms, so the clock has to run it to its
        // end before the event loop delivers what follows.
        clock.advance(0);
        QCoreApplication::processEvents();
        EXPECT_EQ(quits, failing ? 0 : 1);
    }
}
