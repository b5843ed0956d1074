// Loading a value through a task, in fake time: refresh keeps the old value, stale loads lose.
#include "core/async/delay.h"
#include "core/state/async_value_notifier.h"
#include "fake_clock/fake_clock.h"

#include <gtest/gtest.h>

#include <memory>
#include <stdexcept>

namespace tolvane {
namespace {

// The task suspends at the delay before it picks its outcome, so value and failure alike appear
// only after the fake clock has moved by `ms`.
QCoro::Task<int> answerAfter(qint64 ms, int value, bool fail = false)
{
    co_await delay(ms);
    if (fail) {
        throw std::runtime_error("刷新失败");
    }
    co_return value;
}

TEST(AsyncValueNotifier, LoadsRefreshesAndKeepsTheValueOnFailure)
{
    ScopedFakeClock clock;
    AsyncValueNotifier<int> notifier;
    notifier.load(answerAfter(100, 1));
    EXPECT_TRUE(notifier.state().isLoading());
    clock.advance(100);
    EXPECT_EQ(notifier.state(), AsyncValue<int>::data(1));

    // This load throws, so its 0 is never returned; the 1 read both while it is pending and after
    // it fails can only be the value of the first load.
    notifier.load(answerAfter(100, 0, true));
    EXPECT_TRUE(notifier.state().isLoading());
    EXPECT_EQ(notifier.state().value(), 1);
    clock.advance(100);
    EXPECT_TRUE(notifier.state().hasError());
    EXPECT_EQ(describeError(notifier.state().error()), QStringLiteral("刷新失败"));
    EXPECT_EQ(notifier.state().value(), 1);
}

TEST(AsyncValueNotifier, NewerLoadWinsAndLateResultsAfterDisposalAreDropped)
{
    ScopedFakeClock clock;
    auto notifier = std::make_unique<AsyncValueNotifier<int>>();
    // Advancing by 300 lets both loads finish: 2 at 100, then 1 at 300. The older load ends last,
    // so a notifier that took every result would show 1.
    notifier->load(answerAfter(300, 1));
    notifier->load(answerAfter(100, 2));
    clock.advance(300);
    EXPECT_EQ(notifier->state(), AsyncValue<int>::data(2));

    notifier->load(answerAfter(100, 3));
    notifier.reset();
    clock.advance(100);  // the load finishes with nobody to tell
}

}  // namespace
}  // namespace tolvane
