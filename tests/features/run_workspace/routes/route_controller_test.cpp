// The execution-route controller in fake time against a scripted gateway: which authority is
// read, polling every 2 s at most 12 times (a re-read of no receipts shows no loading card), the
// merge refusals, collapsed reconciliation requests, run watch signals, a lost connection and a
// changed authority.

#include "core/async/timer.h"
#include "core/state/provider_container.h"
#include "core/workspace/active_space_providers.h"
#include "core/grpc/pending_value.h"
#include "features/run_workspace/routes/state/execution_route_providers.h"
#include "testing/fake_clock/fake_clock.h"
#include "testing/fake_node_agent/pump_until.h"

#include <gtest/gtest.h>

#include <variant>

namespace tolvane {
namespace {

using Phase = ExecutionRoutePhase;
using Code = ExecutionRouteFailureCode;
using Views = QList<ExecutionRouteReceiptView>;

// Makes a receipt with just the fields the merge and the phases look at. The wire digest is made
// from operation and revision ("op-a-2"), so equal arguments stand for identical bytes and a new
// revision for other bytes. The state does not enter it.
ExecutionRouteReceiptView view(const QString& operationId, qint64 revision,
                               RouteReceiptState state = RouteReceiptState::succeeded, const QString& runId = "run-1")
{
    ExecutionRouteReceiptView receipt;
    receipt.operationId = operationId;
    receipt.runId = runId;
    receipt.revision = revision;
    receipt.state = state;
    receipt.wireSha256Hex = QStringLiteral("%1-%2").arg(operationId).arg(revision);
    return receipt;
}

// Each read waits until the test answers it.
class ScriptedRouteGateway : public ExecutionRouteGateway {
public:
    using Outcome = std::variant<Views, Code>;
    // One read as the controller asked for it, with the value that will answer it. The value is
    // shared with the waiting coroutine, so a test can still answer a read the controller has
    // given up.
    struct Call {
        ExecutionRouteAuthority authority;
        std::shared_ptr<PendingValue<Outcome>> pending;
    };

    // Records the call before it suspends, so calls.size() counts the reads started, answered or
    // not. It resumes when the test sets the outcome, and then returns the views or throws the
    // code as a failure.
    QCoro::Task<Views> listForRun(ExecutionRouteAuthority authority) override
    {
        auto pending = std::make_shared<PendingValue<Outcome>>();
        calls.push_back({authority, pending});
        Outcome outcome = co_await PendingValue<Outcome>::Awaiter(pending);
        if (const Code* code = std::get_if<Code>(&outcome)) {
            throw ExecutionRouteFailure(*code);
        }
        co_return std::get<Views>(outcome);
    }

    // Answers the newest read, so at least one must have started. An older read has to be answered
    // through its own entry in calls.
    void answer(Views views) { calls.back().pending->set(std::move(views)); }
    void fail(Code code) { calls.back().pending->set(code); }

    std::vector<Call> calls;
};

// Holds the run id in a provider of its own, so a test can change the run while the container
// lives and whatever watches it is computed again.
const NotifierProvider<StateHolder<std::optional<QString>>> testRunId{
    "testRunId", [](Ref&) { return std::make_unique<StateHolder<std::optional<QString>>>(QStringLiteral("run-1")); }};

// Puts the real providers and the real controller on a scripted gateway, a fake clock and fixed
// identity values. Tests drive them through the inputs the app uses: run id, run activity,
// transport state and watch signals.
class RouteControllerTest : public ::testing::Test {
protected:
    RouteControllerTest()
    {
        // The authority is complete from the start: profile, space, project and thread are given,
        // the space revision is 7 and the transport is connected. With no receipts and an inactive
        // run, nothing is polled unless a test changes that.
        container = std::make_unique<ProviderContainer>(std::vector<Override>{
            executionRouteGatewayProvider.overrideWithValue(gateway),
            executionRouteTransportProvider.overrideWith(
                [](Ref&) { return std::make_unique<ExecutionRouteTransport>(NodeAgentConnectionStatus::connected); }),
            executionRouteRunListAuthorityInputProvider.overrideWithValue(ExecutionRouteRunListAuthority{
                QStringLiteral("profile-1"), 3, QStringLiteral("space-1"), QStringLiteral("project-1"),
                QStringLiteral("thread-1")}),
            executionRouteRunIdInputProvider.overrideWith([](Ref& ref) { return ref.watch(testRunId); }),
            activeSpaceRevisionProvider.overrideWithValue(qint64(7)),
        });
    }
    // Takes down the controller and its timers while the clock and the gateway still exist.
    ~RouteControllerTest() override { container.reset(); }

    // Reads afresh on each call and returns a copy, so an earlier result does not follow later
    // changes. It is empty when no authority can be formed.
    std::optional<ExecutionRouteViewState> state() { return container->read(currentExecutionRouteStateProvider); }
    // Reads the state (making the controller) and lets its queued read start.
    void open(std::size_t expectedCalls = 1)
    {
        ASSERT_TRUE(state());
        // The first read is queued on the event loop and not made during the state read, hence the
        // pumping. A failed assertion here leaves only this helper, not the calling test.
        ASSERT_TRUE(test::pumpUntil([&] { return gateway->calls.size() >= expectedCalls; }));
    }
    ExecutionRouteController& controller()
    {
        // Controllers are keyed by authority, so this gives the one for the current run. It
        // dereferences the authority, so a run must be selected.
        return container->read(executionRouteControllerProvider(*container->read(currentExecutionRouteAuthorityProvider)));
    }
    void setActive(bool active) { container->read(executionRouteRunIsActiveInputProvider).setState(active); }
    void setTransport(NodeAgentConnectionStatus status) { container->read(executionRouteTransportProvider).setState(status); }
    void signal(ExecutionRouteWatchSignal s) { container->read(executionRouteRunSignalInputProvider).publish(std::move(s)); }
    // Lets queued events run once, for tests that expect nothing further to happen.
    void settle() { QCoreApplication::processEvents(); }

    // Declared first, so the fake time is in place before the container creates any timer, and
    // lasts until the container is gone.
    ScopedFakeClock clock;
    std::shared_ptr<ScriptedRouteGateway> gateway = std::make_shared<ScriptedRouteGateway>();
    std::unique_ptr<ProviderContainer> container;
};

ExecutionRouteWatchSignal routeSignal(qint64 sequence, const std::string& operationId, qint64 revision)
{
    ExecutionRouteWatchSignal s;
    s.sequence = sequence;
    s.route = ExecutionRouteWatchSignal::Route{operationId, revision};
    return s;
}

// Carries no route: the flag alone has to cause the read.
ExecutionRouteWatchSignal resynchronizedAt(qint64 sequence)
{
    ExecutionRouteWatchSignal s;
    s.sequence = sequence;
    s.resynchronized = true;
    return s;
}

// Each refusal spoils one input and leaves the others good: no list, an empty run id, a run id
// with a blank, and space revision 0. The blank is refused here and not trimmed; trimming happens
// before, in the provider tested next.
TEST(ExecutionRouteAuthorityTest, SelectsOnlyACompleteAuthority)
{
    const ExecutionRouteRunListAuthority list{"p", 2, "s", "project", "thread"};
    EXPECT_FALSE(selectExecutionRouteAuthority(std::nullopt, "run-1", 7));
    EXPECT_FALSE(selectExecutionRouteAuthority(list, "", 7));
    EXPECT_FALSE(selectExecutionRouteAuthority(list, " run-1", 7));
    EXPECT_FALSE(selectExecutionRouteAuthority(list, "run-1", 0));
    const auto authority = selectExecutionRouteAuthority(list, "run-1", 7);
    ASSERT_TRUE(authority);
    EXPECT_EQ(*authority, (ExecutionRouteAuthority{{"p", 2}, "s", 7, "project", "thread", "run-1"}));
}

TEST_F(RouteControllerTest, TheCurrentRunIdIsTrimmedAndNoRunMeansNoState)
{
    container->read(testRunId).setState(QStringLiteral("  run-1 "));
    ASSERT_TRUE(container->read(currentExecutionRouteAuthorityProvider));
    EXPECT_EQ(container->read(currentExecutionRouteAuthorityProvider)->runId, "run-1");
    // Without a run there is no authority, and without an authority there is no controller whose
    // state could be shown.
    container->read(testRunId).setState(std::nullopt);
    EXPECT_FALSE(state());
}

// Steps through the whole polling budget: the first read and twelve polls make thirteen calls, and
// the reload is the fourteenth.
TEST_F(RouteControllerTest, AnActiveRunWithoutReceiptsIsPolledTwelveTimesThenPauses)
{
    // Set before the first answer, because an empty listing is polled again only while the run is
    // active.
    setActive(true);
    open();
    EXPECT_EQ(state()->phase, Phase::loading);
    EXPECT_EQ(gateway->calls.front().authority.runId, "run-1");
    gateway->answer({});
    for (int poll = 1; poll <= 12; ++poll) {
        ASSERT_EQ(clock.nextDueInMs(), 2000) << poll;
        // One millisecond short of the interval nothing may be read; the next millisecond starts
        // exactly one read. In round 1 the count stays at 1 and then becomes 2.
        clock.advance(1999);
        EXPECT_EQ(gateway->calls.size(), std::size_t(poll));
        clock.advance(1);
        ASSERT_EQ(gateway->calls.size(), std::size_t(poll + 1));
        // While a re-read is out, the section goes on saying the run has no managed route.
        EXPECT_EQ(state()->phase, Phase::ready) << poll;
        gateway->answer({});
    }
    // After the twelfth empty answer no timer is left, so only an outside event can cause another
    // read.
    EXPECT_EQ(clock.pendingTimerCount(), 0);
    EXPECT_EQ(state()->phase, Phase::ready);
    EXPECT_TRUE(state()->pollingExhausted);

    // A reload reads at once and starts the count again.
    controller().reload();
    EXPECT_EQ(gateway->calls.size(), 14u);
    // Unlike a poll, a reload the user can ask for does show loading, even though the last listing
    // was empty.
    EXPECT_EQ(state()->phase, Phase::loading);
    EXPECT_FALSE(state()->pollingExhausted);
    gateway->answer({});
    EXPECT_EQ(clock.nextDueInMs(), 2000);
}

// Polling needs a reason: an active run without receipts, or a receipt that is not terminal. The
// three listings check neither reason, terminal receipts only, and one running receipt.
TEST_F(RouteControllerTest, NothingIsPolledWhenNothingCanChangeByItself)
{
    open();
    gateway->answer({});  // the run is not active
    EXPECT_EQ(state()->phase, Phase::ready);
    EXPECT_EQ(clock.pendingTimerCount(), 0);

    controller().reload();
    gateway->answer({view("op-a", 1), view("op-b", 1, RouteReceiptState::cancelled)});
    EXPECT_EQ(clock.pendingTimerCount(), 0);

    controller().reload();
    // Repeats op-a and op-b unchanged, since a listing that drops a shown receipt is refused; the
    // running op-c is what starts the timer.
    gateway->answer({view("op-a", 1), view("op-b", 1, RouteReceiptState::cancelled), view("op-c", 1, RouteReceiptState::running)});
    EXPECT_TRUE(state()->hasNonTerminal());
    EXPECT_EQ(clock.nextDueInMs(), 2000);
}

// Tests the merge as a plain function, with no controller or clock. Against op-a at 2 and op-b at
// 1, each listing breaks one rule; in the last, op-a rises properly to 3 and only the absence of
// op-b is wrong.
TEST(ExecutionRouteMergeTest, RefusesListingsThatContradictWhatIsShown)
{
    const ExecutionRouteAuthority authority{{"p", 2}, "s", 7, "project", "thread", "run-1"};
    const Views shown{view("op-a", 2), view("op-b", 1, RouteReceiptState::running)};
    ExecutionRouteReceiptView sameRevisionOtherBytes = view("op-a", 2);
    // Keeps operation and revision and changes only the digest: a revision stands for one fixed
    // content.
    sameRevisionOtherBytes.wireSha256Hex = "other";
    const std::pair<const char*, Views> refusals[] = {
        {"a lower revision", {view("op-a", 1), view("op-b", 1)}},
        {"the same revision with other bytes", {sameRevisionOtherBytes, view("op-b", 1)}},
        {"a receipt of another run", {view("op-a", 2), view("op-b", 1), view("op-c", 1, RouteReceiptState::succeeded, "run-2")}},
        {"an operation twice", {view("op-a", 2), view("op-b", 1), view("op-b", 2)}},
        {"a shown receipt missing", {view("op-a", 3)}},
    };
    for (const auto& [name, incoming] : refusals) {
        EXPECT_THROW(acceptExecutionRoutes(authority, shown, incoming), ExecutionRouteFailure) << name;
    }
    // Higher or identical revisions, new receipts, in the node agent's order.
    const Views accepted{view("op-c", 1), view("op-b", 4), view("op-a", 2)};
    // op-b rises from 1 to 4, op-a stays at 2 with the same digest and op-c is new. The result
    // keeps the incoming order, not the order shown before.
    EXPECT_EQ(acceptExecutionRoutes(authority, shown, accepted), accepted);
}

TEST_F(RouteControllerTest, ARefusedMergeFailsAndKeepsTheReceiptsShown)
{
    open();
    // A running receipt makes the controller poll even though the run was never set active.
    gateway->answer({view("op-a", 2, RouteReceiptState::running)});
    clock.advance(2000);
    // With receipts on show a re-read is reconciling, where the empty listing above stays ready.
    ASSERT_EQ(state()->phase, Phase::reconciling);
    // Revision 1 is below the 2 already shown, so the merge refuses it although the read itself
    // succeeded.
    gateway->answer({view("op-a", 1, RouteReceiptState::running)});
    EXPECT_EQ(state()->phase, Phase::failed);
    EXPECT_EQ(state()->failure, ExecutionRouteFailure(Code::protocolViolation));
    EXPECT_EQ(state()->receipts, Views{view("op-a", 2, RouteReceiptState::running)});
    // The running receipt alone would call for another poll; the failure takes precedence.
    EXPECT_EQ(clock.pendingTimerCount(), 0);
}

TEST_F(RouteControllerTest, RequestsDuringAReadCollapseIntoOneMoreRead)
{
    open();
    // Both signals are news, with rising sequences and different operations, so each would start a
    // read if none were out.
    signal(routeSignal(1, "op-a", 1));
    signal(routeSignal(2, "op-b", 1));
    EXPECT_EQ(gateway->calls.size(), 1u);
    gateway->answer({});
    ASSERT_TRUE(test::pumpUntil([&] { return gateway->calls.size() == 2; }));
    gateway->answer({});
    // Gives a wrongly queued third read the chance to start before the count is checked.
    settle();
    EXPECT_EQ(gateway->calls.size(), 2u);
}

// The steps build on each other, because the controller remembers the last sequence and the
// revision announced for each operation. Their order matters.
TEST_F(RouteControllerTest, RunWatchSignalsReadOnlyForNewerRoutes)
{
    open();
    gateway->answer({});
    struct Step {
        const char* name;
        ExecutionRouteWatchSignal signal;
        bool reads;
    };
    // Has a sequence but neither a route nor the resynchronised flag. It also raises the last
    // sequence to 9, well above the 3 of the resynchronisation that must read all the same.
    ExecutionRouteWatchSignal plain;
    plain.sequence = 9;
    const Step steps[] = {
        {"a newer route revision", routeSignal(5, "op-a", 2), true},
        {"a sequence not above the last", routeSignal(5, "op-b", 1), false},
        {"a route revision not above the announced one", routeSignal(6, "op-a", 2), false},
        {"a signal without route change", plain, false},
        {"a resynchronisation at an old sequence", resynchronizedAt(3), true},
        {"another route", routeSignal(10, "op-b", 1), true},
    };
    for (const Step& step : steps) {
        // Counts from the current number of calls, so each step is judged alone. In the last step
        // op-b 1 reads although the ignored second signal had already named it.
        const std::size_t before = gateway->calls.size();
        signal(step.signal);
        EXPECT_EQ(gateway->calls.size(), before + (step.reads ? 1 : 0)) << step.name;
        if (gateway->calls.size() > before) {
            // Closes the read before the next step; a signal that arrives during a read is held
            // back and would not raise the count at once.
            gateway->answer({});
        }
    }
}

TEST_F(RouteControllerTest, ALostConnectionDropsTheReadAndAReconnectionReloads)
{
    setActive(true);
    open();
    gateway->answer({view("op-a", 1, RouteReceiptState::running)});
    clock.advance(2000);
    ASSERT_EQ(gateway->calls.size(), 2u);
    // Comes while the second read is out, so the controller has to give up that read as well as
    // any polling.
    setTransport(NodeAgentConnectionStatus::disconnected);
    EXPECT_EQ(state()->phase, Phase::failed);
    EXPECT_EQ(state()->failure, ExecutionRouteFailure(Code::transport));
    // Answers the abandoned second read. Its revision 2 would be a valid update, so the phase and
    // the revision 1 checked below show that the answer was dropped.
    gateway->answer({view("op-a", 2, RouteReceiptState::succeeded)});
    EXPECT_EQ(state()->phase, Phase::failed);
    EXPECT_EQ(state()->receipts.front().revision, 1);
    EXPECT_EQ(clock.pendingTimerCount(), 0);

    setTransport(NodeAgentConnectionStatus::connected);
    // The reconnection reads by itself, without a reload by the test, and reconciles because the
    // old receipt is still shown.
    ASSERT_EQ(gateway->calls.size(), 3u);
    EXPECT_EQ(state()->phase, Phase::reconciling);
    gateway->answer({view("op-a", 2, RouteReceiptState::succeeded)});
    EXPECT_EQ(state()->phase, Phase::ready);
    EXPECT_EQ(state()->receipts.front().revision, 2);
}

// The read fails in the gateway here, not in the merge; the code it throws must reach the state
// unchanged.
TEST_F(RouteControllerTest, AFailedReadKeepsReceiptsAndStopsPolling)
{
    open();
    gateway->answer({view("op-a", 1, RouteReceiptState::running)});
    clock.advance(2000);
    gateway->fail(Code::timeout);
    EXPECT_EQ(state()->phase, Phase::failed);
    EXPECT_EQ(state()->failure, ExecutionRouteFailure(Code::timeout));
    EXPECT_EQ(state()->receipts.size(), 1);
    // The receipt is still running, but a failed read sets no timer.
    EXPECT_EQ(clock.pendingTimerCount(), 0);
}

TEST_F(RouteControllerTest, AnotherRunGetsAFreshControllerAndTheOldAnswerIsDropped)
{
    open();
    container->read(testRunId).setState(QStringLiteral("run-2"));
    // Reading the state creates the controller for run-2, while the read for run-1 is still
    // unanswered.
    ASSERT_TRUE(state());
    EXPECT_EQ(state()->phase, Phase::loading);
    // Addresses the run-1 read directly, since answer() would go to whichever read is newest.
    gateway->calls.front().pending->set(Views{view("op-a", 1)});
    ASSERT_TRUE(test::pumpUntil([&] { return gateway->calls.size() == 2; }));
    EXPECT_EQ(gateway->calls.back().authority.runId, "run-2");
    EXPECT_TRUE(state()->receipts.isEmpty());
    // The receipt names run-2 because the merge refuses receipts of another run.
    gateway->answer({view("op-z", 1, RouteReceiptState::succeeded, "run-2")});
    EXPECT_EQ(state()->receipts.size(), 1);
}

}  // namespace
}  // namespace tolvane
