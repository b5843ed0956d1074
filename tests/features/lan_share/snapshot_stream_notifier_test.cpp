// The compute and P2P status holders in fake time: no scope, missing snapshots, broken and ended
// streams, the doubling reconnect waits and their reset by an accepted status.

#include "features/lan_share/state/compute_status_notifier.h"
#include "features/lan_share/state/p2p_status_notifier.h"

#include "scripted_lan_stream.h"

#include "core/services/grpc_error.h"
#include "core/utils/app_errors.h"

#include "testing/fake_clock/fake_clock.h"
#include "testing/fake_lan/sample_lan.h"

#include <gtest/gtest.h>

namespace tolvane {
namespace {

// Lets a test play the server to a status notifier: start() opens the scripted stream, send(),
// fail() and end() call the handlers recorded at the latest opening, and clock.advance() runs the
// reconnect timers. A break drops the stream handle and starts a wait that ends in a new opening,
// whose handlers then receive what the test sends. The opener keeps a pointer to the stream, so
// the stream must outlive the notifier; tests therefore create the notifier last. This scope
// serves the tests that connect, while std::nullopt stands for having none.
const CapabilityRoutingScope kScope{QStringLiteral("profile-1"), 1, QStringLiteral("personal"), 1};

// Rethrows the stored exception to get at its type. A StateError gives its message and anything
// else gives <other>, so a wrong error shows up as a readable mismatch. The pointer must not be
// null.
QString stateErrorText(const std::exception_ptr& error)
{
    try {
        std::rethrow_exception(error);
    } catch (const StateError& state) {
        return state.message();
    } catch (...) {
        return QStringLiteral("<other>");
    }
}

// Carries the full status, unlike ComputeStatusEvent{}, which the notifier takes as a missing
// snapshot. The sample is enabled and has one remote node.
ComputeStatusEvent fullEvent()
{
    return ComputeStatusEvent{ComputeStatus::fromPb(test::sampleComputeStatus())};
}

class ComputeStatusNotifierTest : public ::testing::Test {
protected:
    // Fixture members outlive a notifier made in the test body, so the clock and the stream are
    // still there while it is destroyed.
    ScopedFakeClock clock;
    test::ScriptedLanStream<ComputeStatusEvent> stream;
};

TEST_F(ComputeStatusNotifierTest, WithoutAScopeItIsEmptyAndOpensNothing)
{
    ComputeStatusNotifier notifier(std::nullopt, stream.opener());
    notifier.start();
    ASSERT_TRUE(notifier.state().hasValue());
    EXPECT_EQ(notifier.state().value(), ComputeStatus());
    EXPECT_TRUE(stream.opened.empty());
}

TEST_F(ComputeStatusNotifierTest, StatusesReplaceTheValueAndAMissingSnapshotBreaksTheStream)
{
    ComputeStatusNotifier notifier(kScope, stream.opener());
    notifier.start();
    EXPECT_TRUE(notifier.state().isLoading());
    stream.send(fullEvent());
    ASSERT_TRUE(notifier.state().hasValue());
    EXPECT_TRUE(notifier.state().value().enabled);
    EXPECT_EQ(notifier.state().value().remoteNodes.size(), 1);

    stream.send(ComputeStatusEvent{});  // a keep-alive without the full status
    ASSERT_TRUE(notifier.state().hasError());
    EXPECT_EQ(stateErrorText(notifier.state().error()), "算力状态缺少完整快照");
    // The handle's deleter clears the open flag, so 0 shows that the notifier let go of the broken
    // stream without waiting for the reconnect.
    EXPECT_EQ(stream.openCount(), 0);
    const int generation = notifier.generation();
    stream.send(fullEvent());  // a late event of the broken stream
    EXPECT_TRUE(notifier.state().hasError());
    EXPECT_EQ(notifier.generation(), generation);

    // The first wait is 5,000: nothing has opened at 4,999, and the second stream opens one
    // millisecond later.
    clock.advance(4'999);
    EXPECT_EQ(stream.opened.size(), 1u);
    clock.advance(1);
    EXPECT_EQ(stream.opened.size(), 2u);
    EXPECT_TRUE(notifier.state().isLoading());
    stream.end();
    EXPECT_EQ(stateErrorText(notifier.state().error()), "算力状态连接已断开");
}

TEST_F(ComputeStatusNotifierTest, FailuresWaitLongerUntilAStatusIsAccepted)
{
    stream.failToOpen = true;  // no channel yet: opening throws, which is a disconnection
    ComputeStatusNotifier notifier(kScope, stream.opener());
    notifier.start();
    EXPECT_TRUE(notifier.state().hasError());
    qint64 elapsed = 0;
    // The wait doubles from 5,000 to 40,000 and is then held at 60,000, where doubling would give
    // 80,000. An opener that throws records nothing in opened.
    for (qint64 wait : {5'000, 10'000, 20'000, 40'000, 60'000, 60'000}) {
        SCOPED_TRACE(wait);
        EXPECT_TRUE(notifier.isReconnectPending());
        clock.advance(wait - 1);
        EXPECT_TRUE(notifier.isReconnectPending());
        clock.advance(1);
        elapsed += wait;
    }
    // The waits add up to 195,000, on a fake clock that starts at 0.
    EXPECT_EQ(clock.nowMs(), elapsed);

    // The opening at 195,000 failed as well, so another wait of 60,000 is already running. The
    // opening at its end is the first one recorded.
    stream.failToOpen = false;
    clock.advance(60'000);
    ASSERT_EQ(stream.openCount(), 1);
    stream.send(fullEvent());
    EXPECT_TRUE(notifier.state().hasValue());
    EXPECT_FALSE(notifier.state().hasError());
    // The accepted status has reset the wait, so this failure is followed by 5,000 and not by
    // another 60,000.
    stream.fail();
    EXPECT_TRUE(notifier.state().hasError());
    EXPECT_TRUE(notifier.state().hasValue());  // the last status stays for the view
    clock.advance(4'999);
    EXPECT_EQ(stream.opened.size(), 1u);
    clock.advance(1);
    EXPECT_EQ(stream.opened.size(), 2u);
}

TEST_F(ComputeStatusNotifierTest, DisposalCancelsTheStreamAndTheTimer)
{
    {
        ComputeStatusNotifier notifier(kScope, stream.opener());
        notifier.start();
        // One timer is left, the reconnect. The notifier must cancel it on destruction, or it
        // could fire for an object that is gone.
        stream.fail();
        EXPECT_EQ(clock.pendingTimerCount(), 1);
    }
    EXPECT_EQ(clock.pendingTimerCount(), 0);
    {
        ComputeStatusNotifier notifier(kScope, stream.opener());
        notifier.start();
        // Two streams are recorded by now, but the first was let go when it failed, so the count
        // is 1.
        EXPECT_EQ(stream.openCount(), 1);
    }
    EXPECT_EQ(stream.openCount(), 0);
}

class P2PStatusNotifierTest : public ::testing::Test {
protected:
    ScopedFakeClock clock;
    test::ScriptedLanStream<P2PStatus> stream;
};

TEST_F(P2PStatusNotifierTest, WithoutAScopeItHoldsTheDefaultStatus)
{
    P2PStatusNotifier notifier(std::nullopt, stream.opener());
    notifier.start();
    EXPECT_EQ(notifier.state().value(), P2PStatus::defaultStatus());
    EXPECT_TRUE(stream.opened.empty());
}

TEST_F(P2PStatusNotifierTest, AnEndedStreamReconnectsAndAStatusResetsTheWait)
{
    P2PStatusNotifier notifier(kScope, stream.opener());
    notifier.start();
    stream.fail();
    clock.advance(5'000);
    stream.fail();
    clock.advance(10'000);
    stream.end();
    EXPECT_EQ(stateErrorText(notifier.state().error()), "P2P状态连接已断开");
    // Three breaks have taken the waits 5,000, 10,000 and 20,000. The last is running now, and
    // nextReconnectDelayMs() already gives the one after it.
    EXPECT_EQ(notifier.nextReconnectDelayMs(), 40'000);
    clock.advance(20'000);
    ASSERT_EQ(stream.opened.size(), 4u);

    // The way the stream behaves with no channel: the default status, then the end.
    stream.send(P2PStatus::defaultStatus());
    EXPECT_EQ(notifier.state().value(), P2PStatus::defaultStatus());
    // The default status counts as accepted too, so this end is followed by 5,000 instead of
    // 40,000.
    stream.end();
    clock.advance(4'999);
    EXPECT_EQ(stream.opened.size(), 4u);
    clock.advance(1);
    EXPECT_EQ(stream.opened.size(), 5u);

    stream.send(P2PStatus::fromPb(test::sampleP2PStatus()));
    EXPECT_EQ(notifier.state().value().connectedPeers, 3);
    EXPECT_FALSE(notifier.state().isLoading());
}

// What a caller awaiting a build's first snapshot sees: the snapshot, the failure before it, or,
// when the holder goes before any came, the overtaken text; a reconnect build has its own outcome.
template <class Notifier, class Event>
void checkFirstSnapshotOutcomes(const Event& snapshot, const QString& ended, const QString& overtaken)
{
    ScopedFakeClock clock;
    test::ScriptedLanStream<Event> stream;
    // Declared outside the block so that the outcome can be read after its notifier is destroyed.
    decltype(std::declval<Notifier&>().firstSnapshot()) awaited;
    {
        Notifier notifier(kScope, stream.opener());
        notifier.start();
        awaited = notifier.firstSnapshot();
        EXPECT_FALSE(awaited->isDone());
    }
    // Destruction has to settle a pending outcome, or whoever awaits it would never resume.
    ASSERT_TRUE(awaited->isFailed());
    EXPECT_EQ(stateErrorText(awaited->error()), overtaken);

    Notifier notifier(kScope, stream.opener());
    notifier.start();
    auto first = notifier.firstSnapshot();
    stream.end();
    ASSERT_TRUE(first->isFailed());
    EXPECT_EQ(stateErrorText(first->error()), ended);

    // The reconnect begins a build with a separate outcome. The first stays failed, so a caller
    // who wants the retry's result has to ask firstSnapshot() again.
    clock.advance(5'000);
    auto second = notifier.firstSnapshot();
    ASSERT_NE(second, first);
    EXPECT_FALSE(second->isDone());
    stream.send(snapshot);
    ASSERT_TRUE(second->value().has_value());
    EXPECT_EQ(*second->value(), notifier.state().value());
    stream.end();  // a later break is the state's, not the settled build's
    EXPECT_FALSE(second->isFailed());
}

// Both holders go through the same steps and differ here in event type and error texts; the trace
// tells which one failed.
TEST(StatusBuildOutcomeTest, AnOvertakenBuildFailsAndTheNextOneHasItsOwnOutcome)
{
    {
        SCOPED_TRACE("compute");
        checkFirstSnapshotOutcomes<ComputeStatusNotifier>(
            fullEvent(), QStringLiteral("算力状态连接已断开"), QStringLiteral("算力状态订阅已失效"));
    }
    {
        SCOPED_TRACE("p2p");
        checkFirstSnapshotOutcomes<P2PStatusNotifier>(P2PStatus::fromPb(test::sampleP2PStatus()),
            QStringLiteral("P2P状态连接已断开"), QStringLiteral("P2P状态订阅已失效"));
    }
}

// The build settles without an event or a passing wait, so this test needs no fake clock.
TEST(StatusBuildOutcomeTest, WithoutAScopeTheBuildSettlesWithTheEmptyValue)
{
    test::ScriptedLanStream<P2PStatus> stream;
    P2PStatusNotifier notifier(std::nullopt, stream.opener());
    notifier.start();
    ASSERT_TRUE(notifier.firstSnapshot()->value().has_value());
    EXPECT_EQ(*notifier.firstSnapshot()->value(), P2PStatus::defaultStatus());
}

} // namespace
} // namespace tolvane
