// Coroutines in fake time: delay, time-outs, detached tasks and where their errors end.
#include "core/async/delay.h"
#include "core/async/guarded_launch.h"
#include "core/async/unhandled_error.h"
#include "core/async/with_timeout.h"
#include "fake_clock/drive_task.h"
#include "fake_clock/fake_clock.h"
#include "log_file/process_log_file.h"

#include <QObject>
#include <QPointer>

#include <gtest/gtest.h>

#include <stdexcept>
#include <string>
#include <vector>

// Stands in the global namespace because gtest finds printers by argument-dependent lookup and
// QString lives there. Without it a failed comparison would print the string element by element,
// as a container.
void PrintTo(const QString& text, std::ostream* out)
{
    *out << text.toStdString();
}

namespace tolvane {
namespace {

QCoro::Task<int> valueAfter(qint64 ms, int value)
{
    co_await delay(ms);
    co_return value;
}

// The error is thrown after a suspension, so it travels in the task and not out of the call.
// `message` is kept as a bare pointer across the delay and must outlive it; the callers here pass
// literals.
QCoro::Task<int> failAfter(qint64 ms, const char* message)
{
    co_await delay(ms);
    throw std::runtime_error(message);
}

// Collects what reaches the unhandled-error handler during one test.
class CapturedErrors {
public:
    // The handler holds `this`, so the object has to stay in place until its destructor takes the
    // handler out again.
    CapturedErrors()
    {
        setUnhandledErrorHandler([this](const std::exception_ptr&, const QString& text) {
            texts.push_back(text);
        });
    }
    ~CapturedErrors() { setUnhandledErrorHandler(nullptr); }
    QStringList texts;
};

TEST(Delay, ResumesWhenFakeTimeReachesIt)
{
    ScopedFakeClock clock;
    std::vector<qint64> resumedAt;
    launchGuarded([&]() -> QCoro::Task<void> {
        co_await delay(420);
        resumedAt.push_back(clock.nowMs());
        co_await delay(0);
        resumedAt.push_back(clock.nowMs());
    });
    clock.advance(419);
    EXPECT_TRUE(resumedAt.empty());
    clock.advance(1);
    // `delay(0)` ends inside the same step that ended the first pause, so both entries read 420
    // and no further advance is needed.
    EXPECT_EQ(resumedAt, (std::vector<qint64>{420, 420}));
}

TEST(Delay, WithAnOwnerEndsAtItsTimeOrWhenTheOwnerGoesAndResumesOnce)
{
    ScopedFakeClock clock;
    std::vector<qint64> resumedAt;
    auto pauseFor = [&](QObject* owner) {
        // `owner` is captured by value because the coroutine runs on after pauseFor has returned,
        // when the parameter is gone.
        launchGuarded([&resumedAt, &clock, owner]() -> QCoro::Task<void> {
            co_await delay(1000, owner);
            resumedAt.push_back(clock.nowMs());
        });
    };
    QObject kept;
    pauseFor(&kept);
    clock.advance(1000);
    EXPECT_EQ(resumedAt, (std::vector<qint64>{1000}));

    auto* leaving = new QObject;
    pauseFor(leaving);
    clock.advance(400);
    delete leaving;
    // This pause began at 1000 and was due at 2000. Deleting its owner at 1400 resumed it within
    // the `delete` itself, with no advance in between.
    EXPECT_EQ(resumedAt, (std::vector<qint64>{1000, 1400}));
    clock.advance(1000);   // its timer is gone with the pause: no second resume
    EXPECT_EQ(resumedAt.size(), 2U);
    EXPECT_EQ(clock.pendingTimerCount(), 0);

    QPointer<QObject> gone = new QObject;
    QObject* dangling = gone.data();
    delete dangling;
    launchGuarded([&resumedAt, &clock, gone]() -> QCoro::Task<void> {
        // The `delete` cleared the QPointer, so this passes null rather than the address of a dead
        // object.
        co_await delay(1000, gone.data());
        resumedAt.push_back(clock.nowMs());
    });
    EXPECT_EQ(resumedAt.size(), 2U) << "a null owner is a plain pause";
    clock.advance(1000);
    EXPECT_EQ(resumedAt.size(), 3U);
}

struct TimeoutCase {
    const char* label;
    qint64 taskMs;
    bool taskFails;
    qint64 timeoutMs;
    const char* expectedError;  // null: the value 7 comes through
    // The smaller of `taskMs` and `timeoutMs`: the wait must end exactly when the first of the two
    // does.
    qint64 endsAtMs;
};

void PrintTo(const TimeoutCase& timeoutCase, std::ostream* out)
{
    *out << timeoutCase.label;
}

class WithTimeoutCases : public ::testing::TestWithParam<TimeoutCase> {};

TEST_P(WithTimeoutCases, EndsWithTheFirstOfTaskAndTimeOut)
{
    const TimeoutCase& c = GetParam();
    ScopedFakeClock clock;
    CapturedErrors errors;
    // A QCoro task starts running when it is called, so its delay is already armed at time 0 when
    // withTimeout receives it.
    auto inner = c.taskFails ? failAfter(c.taskMs, "加载失败") : valueAfter(c.taskMs, 7);
    std::string error;
    int value = 0;
    try {
        value = driveTask(clock, withTimeout(std::move(inner), c.timeoutMs));
    } catch (const std::exception& e) {
        error = e.what();
    }
    EXPECT_EQ(clock.nowMs(), c.endsAtMs);
    if (c.expectedError) {
        EXPECT_EQ(error, c.expectedError);
    } else {
        EXPECT_EQ(error, "");
        EXPECT_EQ(value, 7);
    }
    // The loser finishes later without touching the result or reaching the error handler.
    clock.advance(c.taskMs);
    // In the time-out cases the clock has gone from 150,000 to 350,000, past the task's own end at
    // 200,000. The failing task has thrown by then, and its error must not show up here.
    EXPECT_TRUE(errors.texts.isEmpty());
    // Where the task came first the clock stands at only 2000, well before the limit of 150,000,
    // so a count of zero means the time-out's timer was withdrawn and did not merely run out.
    EXPECT_EQ(clock.pendingTimerCount(), 0);
}

// The labels become part of the test names, so each must be unique and hold only letters, digits
// and underscores.
INSTANTIATE_TEST_SUITE_P(
    FakeTime, WithTimeoutCases,
    ::testing::Values(
        TimeoutCase{"task_first", 1000, false, 150'000, nullptr, 1000},
        TimeoutCase{"task_error_first", 1000, true, 150'000, "加载失败", 1000},
        TimeoutCase{"startup_timeout_at_150_s", 200'000, false, 150'000,
                    "操作超时（150000 毫秒）", 150'000},
        TimeoutCase{"failing_task_after_timeout", 200'000, true, 150'000,
                    "操作超时（150000 毫秒）", 150'000}),
    [](const auto& info) { return std::string(info.param.label); });

TEST(WithTimeout, TimeoutErrorCarriesTheLimit)
{
    ScopedFakeClock clock;
    try {
        driveTask(clock, withTimeout(valueAfter(200'000, 1), 120'000));
        FAIL() << "expected a time-out";
    } catch (const TimeoutError& timeout) {
        EXPECT_EQ(timeout.timeoutMs(), 120'000);
    }
    // Moves from 120,000 to 220,000, past the task's end at 200,000, so the abandoned coroutine
    // finishes while the fake clock still exists.
    clock.advance(100'000);
}

TEST(WithTimeout, VoidTaskAndAlreadyFinishedTask)
{
    ScopedFakeClock clock;
    // The body runs to its end during the call, so withTimeout is given a task that is already
    // done and the time must stay at 0.
    auto finished = []() -> QCoro::Task<void> { co_return; };
    driveTask(clock, withTimeout(finished(), 10));
    EXPECT_EQ(clock.nowMs(), 0);
}

TEST(WithTimeout, AShotEndsWithItsOutcomeOrAtTheLimitWithoutKeepingAWaiterOnIt)
{
    ScopedFakeClock clock;
    auto valued = std::make_shared<OneShot<int>>();
    // The handle has to be kept: dropping a Timer cancels it, and the shot would then never
    // settle.
    const Timer settles = clock.singleShot(100, nullptr, [valued] { valued->complete(7); });
    EXPECT_EQ(driveTask(clock, withTimeout(valued, 1000)), 7);
    EXPECT_EQ(clock.nowMs(), 100);
    auto failed = std::make_shared<OneShot<int>>();
    // Settled before anyone waits on it: the shot has to keep its outcome for a waiter who comes
    // later.
    failed->fail(std::make_exception_ptr(std::runtime_error("加载失败")));
    EXPECT_THROW(driveTask(clock, withTimeout(failed, 1000)), std::runtime_error);
    driveTask(clock, withTimeout(OneShot<Unit>::completed(Unit{}), 1000));

    // A shot that never settles ends the wait at the limit. Its producer then holds it alone:
    // nothing stays suspended on it, so letting it go frees everything.
    auto never = std::make_shared<OneShot<int>>();
    EXPECT_THROW(driveTask(clock, withTimeout(never, 20'000)), TimeoutError);
    // The two shots settled beforehand took no fake time, so this wait began at 100 and ran its
    // full 20,000.
    EXPECT_EQ(clock.nowMs(), 100 + 20'000);
    // Only the test's own pointer is left; the copy handed to withTimeout went with the ended
    // wait.
    EXPECT_EQ(never.use_count(), 1);
    never->complete(1);   // a late outcome goes nowhere
    EXPECT_EQ(clock.pendingTimerCount(), 0);
}

TEST(DriveTask, FailsInsteadOfHangingWhenTheTaskOutlastsTheBound)
{
    ScopedFakeClock clock;
    // The task's delay is due at 10,000, beyond the bound of 1000, so driveTask gives up without
    // moving the clock.
    EXPECT_THROW(driveTask(clock, valueAfter(10'000, 1), 1000, 0), std::runtime_error);
    EXPECT_EQ(clock.nowMs(), 0);
    EXPECT_EQ(driveTask(clock, valueAfter(10'000, 2)), 2);
    clock.advance(10'000);  // lets the abandoned first task end
}

TEST(LaunchGuarded, EscapingErrorsAreReportedAndWorkGoesOn)
{
    ScopedFakeClock clock;
    CapturedErrors errors;
    launchGuarded(failAfter(10, "项目删除失败"));
    // With no co_ keyword in its body this lambda is a plain function: it throws from the call
    // itself, before any task exists. launchGuarded has to catch that as well as an error held in
    // a task.
    launchGuarded([]() -> QCoro::Task<void> { throw std::runtime_error("立即失败"); });
    // An int is no std::exception and has no what(), so the report falls back to the fixed text
    // 未知错误.
    launchGuarded([]() -> QCoro::Task<void> { throw 42; });
    // The error thrown at 5 ms must not stop the timer: its second tick at 10 ms is expected too.
    const Timer throwing = clock.periodic(5, nullptr, [] { throw std::logic_error("定时器异常"); });
    clock.advance(10);
    // At 10 ms the delay, armed first, comes before the periodic timer's second tick.
    EXPECT_EQ(errors.texts, (QStringList{"立即失败", "未知错误", "定时器异常", "项目删除失败",
                                         "定时器异常"}));
}

// A coroutine lambda reads its captures through the closure object, not from its own frame.
// launchGuarded must therefore keep the closure until the task ends, or `name` would be read from
// a destroyed temporary.
TEST(LaunchGuarded, FactoryKeepsCapturesAliveAcrossSuspension)
{
    ScopedFakeClock clock;
    std::string seen;
    {
        std::string name = "知识库";
        launchGuarded([name]() -> QCoro::Task<void> {
            co_await delay(50);
            co_return;
        });
        // The capture is read after the caller's scope has ended.
        launchGuarded([name, &seen]() -> QCoro::Task<void> {
            co_await delay(50);
            seen = name;
        });
    }
    clock.advance(50);
    EXPECT_EQ(seen, "知识库");
}

TEST(LaunchGuarded, BoundFormDeliversOnlyToALiveContext)
{
    ScopedFakeClock clock;
    CapturedErrors errors;
    auto alive = std::make_unique<QObject>();
    auto gone = std::make_unique<QObject>();
    std::vector<int> delivered;
    launchGuarded(alive.get(), valueAfter(10, 1), [&](int v) { delivered.push_back(v); });
    launchGuarded(gone.get(), valueAfter(10, 2), [&](int v) { delivered.push_back(v); });
    launchGuarded(gone.get(), failAfter(10, "视图已关闭"), [&](int v) { delivered.push_back(v); });
    // The context goes while both of its tasks are still waiting for 10 ms.
    gone.reset();
    clock.advance(10);
    EXPECT_EQ(delivered, std::vector<int>{1});
    // A dead context silences only the value: 2 is dropped, but the failure bound to the same
    // context is still reported.
    EXPECT_EQ(errors.texts, QStringList{"视图已关闭"});
}

TEST(UnhandledError, AThrowingHandlerIsContained)
{
    setUnhandledErrorHandler([](const std::exception_ptr&, const QString&) {
        throw std::runtime_error("handler failed");
    });
    EXPECT_NO_THROW(reportUnhandledError(std::make_exception_ptr(std::runtime_error("x"))));
    // The handler stays set beyond the test's end unless it is taken out, and the next test needs
    // the default one.
    setUnhandledErrorHandler(nullptr);
    // Rethrowing a null exception_ptr is undefined behaviour, so null has to be told apart before
    // any rethrow.
    EXPECT_NO_THROW(reportUnhandledError(nullptr));
}

TEST(UnhandledError, TheDefaultHandlerWritesAnErrorLineToTheLogFile)
{
    test::ProcessLogFile log;
    reportUnhandledError(std::make_exception_ptr(std::runtime_error("text of /home/alice")));
    // The lines name the error's type but leave out its message, which here contains a home
    // directory path.
    EXPECT_EQ(log.lines(), (QStringList{QStringLiteral("ERROR  - 捕获到未处理的异步错误"),
                                        QStringLiteral("error_type=std.runtime_error")}));
}

}  // namespace
}  // namespace tolvane
