// Timers in fake time: order, cancellation, periodic ticks, owners that go away.
#include "core/async/clock.h"
#include "fake_clock/fake_clock.h"

#include <QCoreApplication>
#include <QEventLoop>
#include <QObject>

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace tolvane {
namespace {

struct Fired {
    std::string name;
    qint64 atMs;
    // EXPECT_EQ on the vectors compares entry by entry, so both the name and the time of each
    // firing must match.
    bool operator==(const Fired&) const = default;
};

struct TimerCase;
void PrintTo(const TimerCase& timerCase, std::ostream* out);

void PrintTo(const Fired& fired, std::ostream* out)
{
    *out << fired.name << "@" << fired.atMs;
}

// A test scenario arms timers on `clock`, keeps their handles in `timers` and logs each firing.
struct Scenario {
    // Declared first and so destroyed last: the handles in `timers` go before the clock that made
    // them.
    ScopedFakeClock clock;
    std::vector<Timer> timers;
    std::vector<Fired> log;

    // The time is read when the callback runs, not when it is made. The callback holds `this`, so
    // the scenario must stay in place while its timers are pending.
    std::function<void()> record(std::string name)
    {
        return [this, name] { log.push_back({name, clock.nowMs()}); };
    }
    void once(const std::string& name, qint64 ms)
    {
        // The handle is stored because a dropped one cancels its timer before it can fire.
        timers.push_back(clock.singleShot(ms, nullptr, record(name)));
    }
};

struct TimerCase {
    const char* label;
    std::function<void(Scenario&)> arm;
    qint64 advanceMs;
    std::vector<Fired> expected;
};

void PrintTo(const TimerCase& timerCase, std::ostream* out)
{
    *out << timerCase.label;
}

class TimerCases : public ::testing::TestWithParam<TimerCase> {};

TEST_P(TimerCases, FireInTimeOrderWithinTheStep)
{
    Scenario scenario;
    GetParam().arm(scenario);
    scenario.clock.advance(GetParam().advanceMs);
    EXPECT_EQ(scenario.log, GetParam().expected);
    // The clock ends at the full step even when the last timer fired earlier, as in by_due_time:
    // last firing at 300, end at 1000.
    EXPECT_EQ(scenario.clock.nowMs(), GetParam().advanceMs);
}

INSTANTIATE_TEST_SUITE_P(
    FakeTime, TimerCases,
    ::testing::Values(
        TimerCase{"by_due_time",
                  [](Scenario& s) {
                      s.once("a", 300);
                      s.once("b", 100);
                      s.once("c", 200);
                  },
                  1000, {{"b", 100}, {"c", 200}, {"a", 300}}},
        TimerCase{"equal_times_in_arming_order",
                  [](Scenario& s) {
                      s.once("a", 100);
                      s.once("b", 100);
                      s.once("c", 100);
                  },
                  100, {{"a", 100}, {"b", 100}, {"c", 100}}},
        TimerCase{"not_yet_due_stays_pending",
                  [](Scenario& s) { s.once("late", 420); }, 419, {}},
        TimerCase{"zero_and_negative_fire_at_once",
                  [](Scenario& s) {
                      s.once("zero", 0);
                      // A negative delay counts as zero: the firing is logged at 0, not at -5, and
                      // still after the one armed before it.
                      s.once("negative", -5);
                  },
                  0, {{"zero", 0}, {"negative", 0}}},
        TimerCase{"cancelled_never_fires",
                  [](Scenario& s) {
                      s.once("kept", 50);
                      s.once("cancelled", 10);
                      s.timers.back().cancel();
                  },
                  100, {{"kept", 50}}},
        TimerCase{"handle_dropped_cancels",
                  [](Scenario& s) {
                      s.once("dropped", 10);
                      // Nobody calls cancel() here; destroying the handle is enough.
                      s.timers.clear();
                  },
                  100, {}},
        TimerCase{"periodic_reconnect_ticks",
                  [](Scenario& s) {
                      // Ticks fall at 30, 60 and 90 s; the next, at 120 s, lies beyond the step of
                      // 95 s.
                      s.timers.push_back(s.clock.periodic(30'000, nullptr, s.record("beat")));
                  },
                  95'000, {{"beat", 30'000}, {"beat", 60'000}, {"beat", 90'000}}},
        TimerCase{"periodic_cancelled_from_its_own_callback",
                  [](Scenario& s) {
                      s.timers.reserve(1);
                      s.timers.push_back(s.clock.periodic(10, nullptr, [&s] {
                          s.log.push_back({"tick", s.clock.nowMs()});
                          if (s.log.size() == 2) {
                              // Cancels the timer whose callback is running, so the clock must not
                              // arm it again once the callback returns. Otherwise ticks at 30, 40
                              // and on to 100 would follow.
                              s.timers.front().cancel();
                          }
                      }));
                  },
                  100, {{"tick", 10}, {"tick", 20}}},
        TimerCase{"armed_by_a_callback_inside_the_step",
                  [](Scenario& s) {
                      // Four handles are stored in all, two of them by the callback. The room
                      // reserved here keeps those pushes from reallocating the vector and moving
                      // the handles while one of them is firing.
                      s.timers.reserve(4);
                      s.timers.push_back(s.clock.singleShot(100, nullptr, [&s] {
                          s.log.push_back({"first", s.clock.nowMs()});
                          // Inside the callback the time is 100, so this is due at 150, within the
                          // step of 400 and after "between" at 120. The next one is due at 600 and
                          // stays pending.
                          s.once("inside", 50);
                          s.once("outside", 500);
                      }));
                      s.once("between", 120);
                  },
                  400, {{"first", 100}, {"between", 120}, {"inside", 150}}},
        TimerCase{"backoff_schedule_one_after_another",
                  [](Scenario& s) {
                      // 1, 2, 4, 8, 16, 30 s: each retry arms the next delay when it fires.
                      static const std::vector<qint64> delays{1000, 2000, 4000, 8000, 16000, 30000};
                      s.timers.reserve(delays.size());
                      // Pending timers hold the step; the step itself holds only a weak link.
                      auto step = std::make_shared<std::function<void(std::size_t)>>();
                      *step = [&s, weakStep = std::weak_ptr(step)](std::size_t index) {
                          // The lock finds the function each time this runs: `step` owns it during
                          // the first call, and the `self` held by the firing callback owns it
                          // during the later ones.
                          const auto self = weakStep.lock();
                          // Index 6 is past the last delay, so nothing more is armed and the chain
                          // ends.
                          if (index == delays.size()) {
                              return;
                          }
                          // Each delay counts from the firing before it, so the due times add up:
                          // 1000, then 1000 + 2000 = 3000, then 3000 + 4000 = 7000, up to 61,000.
                          // The callback's strong `self` keeps the function alive after the arming
                          // lambda has returned.
                          s.timers.push_back(s.clock.singleShot(delays[index], nullptr, [&s, self, index] {
                              s.log.push_back({"retry", s.clock.nowMs()});
                              (*self)(index + 1);
                          }));
                      };
                      (*step)(0);
                  },
                  100'000,
                  {{"retry", 1000}, {"retry", 3000}, {"retry", 7000}, {"retry", 15000},
                   {"retry", 31000}, {"retry", 61000}}}),
    [](const auto& info) { return std::string(info.param.label); });

TEST(FakeClock, TimeReadsAsDueTimeInsideCallbacksAndWallClockFollows)
{
    ScopedFakeClock clock(QDateTime(QDate(2026, 3, 1), QTime(8, 0), Qt::UTC));
    QDateTime seenWall;
    const Timer check = clock.singleShot(3 * 3600 * 1000, nullptr, [&] { seenWall = clock.nowUtc(); });
    clock.advance(4 * 3600 * 1000);
    // The step goes on to 12:00, but the callback sees 8:00 plus its own three hours, not the end
    // of the step.
    EXPECT_EQ(seenWall, QDateTime(QDate(2026, 3, 1), QTime(11, 0), Qt::UTC));
    EXPECT_EQ(clock.nowUtc(), QDateTime(QDate(2026, 3, 1), QTime(12, 0), Qt::UTC));
    // The qualified name is needed because the local variable hides the function; while the scoped
    // clock lives, the function returns it.
    EXPECT_EQ(&tolvane::clock(), &clock);
}

TEST(FakeClock, DestroyedContextNeverGetsACallback)
{
    ScopedFakeClock clock;
    int fired = 0;
    auto owner = std::make_unique<QObject>();
    const Timer once = clock.singleShot(10, owner.get(), [&] { ++fired; });
    const Timer beat = clock.periodic(10, owner.get(), [&] { ++fired; });
    clock.advance(10);
    EXPECT_EQ(fired, 2);
    owner.reset();
    // The test still holds this handle, so it is the owner's going, not a dropped handle, that
    // ended the timer.
    EXPECT_FALSE(beat.isActive());
    EXPECT_EQ(clock.pendingTimerCount(), 0);
    clock.advance(100);
    EXPECT_EQ(fired, 2);
}

TEST(FakeClock, ReportsPendingTimersAndNextDue)
{
    ScopedFakeClock clock;
    EXPECT_EQ(clock.nextDueInMs(), std::nullopt);
    Timer a = clock.singleShot(500, nullptr, [] {});
    const Timer b = clock.singleShot(200, nullptr, [] {});
    EXPECT_EQ(clock.pendingTimerCount(), 2);
    // Counted from now, for the earliest timer and not the one armed first.
    EXPECT_EQ(clock.nextDueInMs(), 200);
    clock.advance(200);
    // A single shot becomes inactive by firing, while `a` still has 300 ms to go and needs an
    // explicit cancel.
    EXPECT_FALSE(b.isActive());
    EXPECT_TRUE(a.isActive());
    a.cancel();
    EXPECT_EQ(clock.pendingTimerCount(), 0);
}

TEST(FakeClockDeathTest, MisuseStopsTheTest)
{
    // This style runs the test program afresh for each child process instead of only forking,
    // which matters when other threads may be running.
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    EXPECT_DEATH(
        {
            FakeClock clock;
            clock.advance(-1);
        },
        "negative");
    // The callback runs at 1 ms while the outer advance is still under way, and a second advance
    // inside it must stop the program.
    EXPECT_DEATH(
        {
            FakeClock clock;
            const Timer t = clock.singleShot(1, nullptr, [&] { clock.advance(1); });
            clock.advance(5);
        },
        "called again from a timer callback");
    // With an interval of zero the timer would be due again at the same instant, and a step could
    // never get past it.
    EXPECT_DEATH(
        {
            FakeClock clock;
            const Timer t = clock.periodic(0, nullptr, [] {});
        },
        "interval must be positive");
}

TEST(SystemClock, FiresRealTimersThroughTheEventLoop)
{
    bool fired = false;
    const qint64 before = clock().nowMs();
    const Timer t = clock().singleShot(0, nullptr, [&] { fired = true; });
    // Events unrelated to the timer can end a wait, so one round may not be enough. The bound
    // counts rounds, not time.
    for (int i = 0; i < 100 && !fired; ++i) {
        QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents);
    }
    EXPECT_TRUE(fired);
    EXPECT_GE(clock().nowMs(), before);
    // The two clocks are read one after the other, so they are allowed to differ by up to a
    // second.
    EXPECT_LE(qAbs(clock().nowUtc().msecsTo(QDateTime::currentDateTimeUtc())), 1000);
}

TEST(SystemClock, CancelledAndOrphanedTimersStaySilent)
{
    int fired = 0;
    Timer cancelled = clock().singleShot(0, nullptr, [&] { ++fired; });
    cancelled.cancel();
    auto owner = std::make_unique<QObject>();
    const Timer orphaned = clock().singleShot(0, owner.get(), [&] { ++fired; });
    // The owner goes before the event loop has run, so its timer is still pending at this point.
    owner.reset();
    bool flushed = false;
    // Due later than the two timers above, so once it has fired they have had their chance, and a
    // count of zero means silence and not a loop that stopped too soon.
    const Timer marker = clock().singleShot(5, nullptr, [&] { flushed = true; });
    for (int i = 0; i < 100 && !flushed; ++i) {
        QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents);
    }
    EXPECT_TRUE(flushed);
    EXPECT_EQ(fired, 0);
}

}  // namespace
}  // namespace tolvane
