/*
 * Checks the default retry policy twice: first as plain arithmetic, then by driving a notifier's
 * load under it in fake time. The load callbacks count their own runs, so the tests read the
 * schedule from the counter as the clock moves. Retries come due only when a test advances the
 * clock, which lets each delay be checked to the millisecond.
 */
#include "core/state/async_value_notifier.h"
#include "core/state/retry_policy.h"
#include "core/utils/app_errors.h"

#include "fake_clock/fake_clock.h"

#include <QCoreApplication>

#include <gtest/gtest.h>

#include <stdexcept>

namespace tolvane {
namespace {

// Being a coroutine, this keeps the exception in the returned task, so it surfaces when the task
// is awaited and not at the call.
QCoro::Task<int> failWith(std::exception_ptr error)
{
    std::rethrow_exception(error);
    // Never reached, but a `co_return` is what makes the function a coroutine.
    co_return 0;
}

QCoro::Task<int> answer(int value)
{
    co_return value;
}

TEST(RetryPolicy, DelaysDoubleFrom200MsUpTo6400Ms)
{
    const RetryPolicy policy = RetryPolicy::holderDefault();
    std::vector<qint64> delays;
    for (int attempt = 0; attempt < 10; ++attempt)
        delays.push_back(policy.delayMs(attempt));
    // 200 doubled five times is 6400 at attempt 5; attempt 6 would give 12800 and is held at 6400.
    EXPECT_EQ(delays, (std::vector<qint64>{200, 400, 800, 1600, 3200, 6400, 6400, 6400, 6400, 6400}));

    const auto transient = std::make_exception_ptr(std::runtime_error("unreachable"));
    // Attempts count from 0, so 0 to 9 allow ten retries after the first run.
    EXPECT_TRUE(policy.shouldRetry(9, transient));
    EXPECT_FALSE(policy.shouldRetry(10, transient));
    // These types are refused at attempt 0 already, so they get not even one retry.
    for (const auto& programming : {std::make_exception_ptr(StateError(QStringLiteral("no channel"))),
             std::make_exception_ptr(ArgumentError(QStringLiteral("bad"))),
             std::make_exception_ptr(std::invalid_argument("bad")), std::make_exception_ptr(DependencyFailure())}) {
        EXPECT_FALSE(policy.shouldRetry(0, programming));
    }
}

class RetryingLoad : public ::testing::Test {
protected:
    // Runs the load's own turn, then moves fake time on by `ms`.
    void advance(qint64 ms)
    {
        // Lets pending work set its timer at the present fake time; the second call runs what the
        // step made due.
        QCoreApplication::processEvents();
        clock.advance(ms);
        QCoreApplication::processEvents();
    }

    ScopedFakeClock clock;
    AsyncValueNotifier<int> notifier;
    int attempts = 0;
};

TEST_F(RetryingLoad, RunsTenRetriesOnTheClockThenShowsTheFailure)
{
    notifier.load(
        [this] {
            ++attempts;
            return failWith(std::make_exception_ptr(std::runtime_error("unreachable")));
        },
        RetryPolicy::holderDefault());
    advance(0);
    EXPECT_EQ(attempts, 1);
    advance(199);
    EXPECT_EQ(attempts, 1);
    advance(1);
    EXPECT_EQ(attempts, 2);
    EXPECT_TRUE(notifier.state().isLoading());
    // 400 + 800 + 1600 + 3200 + 5 × 6400 brings the other nine.
    advance(400 + 800 + 1600 + 3200 + 5 * 6400 - 1);
    // The delays add up to 38000 ms, so at 37999 the last retry is still waiting.
    EXPECT_EQ(attempts, 10);
    advance(1);
    EXPECT_EQ(attempts, 11);
    EXPECT_TRUE(notifier.state().hasError());
    advance(60'000);
    EXPECT_EQ(attempts, 11);
}

TEST_F(RetryingLoad, StopsAtTheValueAndNeverRetriesAProgrammingError)
{
    notifier.load(
        [this] {
            // Runs 1 and 2 fail, run 3 answers 7, after waits of 200 and 400 ms.
            return ++attempts < 3 ? failWith(std::make_exception_ptr(std::runtime_error("down"))) : answer(7);
        },
        RetryPolicy::holderDefault());
    advance(200);
    advance(400);
    ASSERT_TRUE(notifier.state().hasValue());
    EXPECT_EQ(notifier.state().value(), 7);
    EXPECT_EQ(attempts, 3);

    AsyncValueNotifier<int> stateFailure;
    int stateAttempts = 0;
    stateFailure.load(
        [&] {
            ++stateAttempts;
            return failWith(std::make_exception_ptr(StateError(QStringLiteral("Analysis channel is not available"))));
        },
        RetryPolicy::holderDefault());
    // Long enough for five retries (200 to 3200 ms, 6200 in all), had there been a schedule.
    advance(10'000);
    EXPECT_EQ(stateAttempts, 1);
    EXPECT_TRUE(stateFailure.state().hasError());
}

} // namespace
} // namespace tolvane
