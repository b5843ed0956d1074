// The gated operation against the fake node agent: consent, execution, cancel at every phase,
// unknown outcomes and their status query, expiry in fake time, and revocation by a change of
// routing scope.

#include "features/translation/state/operation/translation_operation_provider.h"
#include "features/translation/state/translation_providers/translation_gateway_provider.h"

#include "core/state/provider_container.h"
#include "core/workspace/capability_routing_scope_provider.h"

#include "fake_clock/fake_clock.h"

#include "tests/features/translation/operation/translation_fixture.h"

#include <algorithm>

namespace tolvane {
namespace {

using namespace test;
using Results = QList<TranslationResult>;

// Adds nothing to the fixture; it gives these tests a suite name of their own.
class TranslationOperationTest : public TranslationOperationFixture {};

TEST_F(TranslationOperationTest, TranslatesTextsAfterTheUsersConsent)
{
    const auto request = textsRequest({"hello", "world"});
    // The events must refer to the plan, but script returns its plan only after taking the events,
    // so an equal one is built first from the same arguments.
    const auto expected = samplePlan(request, "op-1", true);
    const auto plan = script(request, "op-1", true,
        {startedEvent(expected), segmentEvent(expected, 1, "世界"), segmentEvent(expected, 0, "你好", "en"),
            finalEvent(expected, 2)});
    // Collects the index of each request whose result is delivered, not of each segment: one
    // request with two segments gives {0}.
    std::vector<int> delivered;
    auto run = startTask(controller->run({request}, [&](int index, const TranslationResult&) { delivered.push_back(index); }));
    ASSERT_TRUE(waitForPhase(TranslationPhase::awaitingConsent));
    EXPECT_EQ(controller->state().plans.size(), 1);
    // While consent is awaited, nothing has been sent for execution.
    EXPECT_EQ(agent.translation.ExecuteTranslationRequests.size(), 0u);

    controller->accept(false, false);   // the text-processing tick is required
    // An accept without the required tick is ignored: the flight keeps waiting and can still be
    // accepted.
    EXPECT_EQ(controller->state().phase, TranslationPhase::awaitingConsent);
    controller->accept(true, false);
    ASSERT_TRUE(pumpUntil([&] { return run->done; }));
    ASSERT_FALSE(run->error) << translationFailureMessage(run->error).toStdString();
    ASSERT_EQ(run->value->size(), 1);
    const TranslationResult& result = run->value->front();
    ASSERT_EQ(result.segments.size(), 2);
    // The segments arrived as ordinal 1, then 0. The result is in ordinal order, so "你好" comes
    // first.
    EXPECT_EQ(result.segments[0]->translated_text(), "你好");
    EXPECT_EQ(result.segments[1]->translated_text(), "世界");
    EXPECT_EQ(delivered, std::vector<int>{0});
    EXPECT_EQ(controller->state().phase, TranslationPhase::completed);
    EXPECT_EQ(controller->state().completed, 1);

    const auto executed = agent.translation.ExecuteTranslationRequests.last();
    ASSERT_TRUE(executed);
    EXPECT_TRUE(sameMessage(executed->reference(), plan.reference()));
    EXPECT_EQ(executed->approval().decision(), tl::TRANSLATION_APPROVAL_DECISION_ACCEPT);
    EXPECT_TRUE(executed->approval().text_processing());
    // A flight that completed has nothing left to cancel at the agent.
    EXPECT_TRUE(cancelledOperations().empty());
}

TEST_F(TranslationOperationTest, PlansWithoutConsentExecuteAtOnceAndASecondFlightIsRefused)
{
    const auto request = textsRequest({"hello"});
    const auto plan = samplePlan(request, "op-2");
    agent.translation.PrepareTranslationReplies.push(UnaryReply<tl::PreparedTranslation>::success(plan));
    // The open stream keeps the first flight executing, so that the second run meets a busy
    // controller.
    agent.translation.ExecuteTranslationScripts.push(StreamScript<tl::TranslationEvent>()
            .message(startedEvent(plan)).message(segmentEvent(plan, 0, "你好")).stayOpen());
    auto run = startTask(controller->run({request}));
    // The phase changes in the controller, while the request count shows that the call has reached
    // the agent. Both are needed before the request is read below.
    ASSERT_TRUE(pumpUntil([&] {
        return controller->state().phase == TranslationPhase::executing && agent.translation.ExecuteTranslationRequests.size() == 1;
    }));

    auto second = startTask(controller->run({request}));
    // The refusal comes without pumping, and the phase checked below shows that it leaves the
    // first flight alone.
    ASSERT_TRUE(second->done);
    EXPECT_EQ(kindOf(second->error), TranslationFailureKind::protocol);
    EXPECT_EQ(controller->state().phase, TranslationPhase::executing);

    controller->cancel();
    ASSERT_TRUE(pumpUntil([&] { return run->done; }));
    EXPECT_EQ(kindOf(run->error), TranslationFailureKind::cancelled);
    EXPECT_EQ(controller->state().phase, TranslationPhase::cancelled);
    const auto executed = agent.translation.ExecuteTranslationRequests.last();
    ASSERT_TRUE(executed);
    // The plan asked for no consent, so the approval sent for it does not claim that the user
    // ticked text processing.
    EXPECT_FALSE(executed->approval().text_processing());
    // The run ends at once, but the cancel is a call of its own that takes some pumping to reach
    // the agent.
    ASSERT_TRUE(pumpUntil([&] { return cancelledOperations().size() == 1; }));
    EXPECT_EQ(cancelledOperations().front(), "op-2");
}

TEST_F(TranslationOperationTest, CancelWhilePreparingDropsTheCallAndSendsNoPlanCancel)
{
    // The gate holds back the reply, so the flight stays in preparing. A waiting count of 1 shows
    // that the call is at the agent.
    auto gate = std::make_shared<ReplyGate>();
    const auto request = textsRequest({"hello"});
    agent.translation.PrepareTranslationReplies.push(
        UnaryReply<tl::PreparedTranslation>::success(samplePlan(request, "op-3"), gate));
    auto run = startTask(controller->run({request}));
    ASSERT_TRUE(pumpUntil([&] { return gate->waiting() == 1; }));
    EXPECT_EQ(controller->state().phase, TranslationPhase::preparing);
    controller->cancel();
    ASSERT_TRUE(run->done);
    EXPECT_EQ(kindOf(run->error), TranslationFailureKind::cancelled);
    EXPECT_EQ(controller->state().phase, TranslationPhase::cancelled);
    // The count falls back to 0 when the agent's side sees the call dropped.
    ASSERT_TRUE(pumpUntil([&] { return gate->waiting() == 0; }));
    // No plan had arrived, so there is no operation id to send a cancel for.
    EXPECT_TRUE(cancelledOperations().empty());
}

TEST_F(TranslationOperationTest, CancelWhileAwaitingConsentCancelsThePlans)
{
    const auto first = textsRequest({"a"});
    auto second = textsRequest({"b"});
    script(first, "op-4a", true);
    // This plan needs no consent, yet it waits with the first: a single plan that needs consent
    // holds the whole flight, as the check for no executions at the end confirms.
    script(second, "op-4b", false);
    auto run = startTask(controller->run({first, second}));
    ASSERT_TRUE(waitForPhase(TranslationPhase::awaitingConsent));
    EXPECT_EQ(controller->state().plans.size(), 2);
    // The captured function belongs to the present flight. Called again at the end, when that
    // flight is over, it does nothing.
    const auto cancel = controller->captureCancel();
    cancel();
    ASSERT_TRUE(run->done);
    EXPECT_EQ(kindOf(run->error), TranslationFailureKind::cancelled);
    EXPECT_EQ(controller->state().phase, TranslationPhase::cancelled);
    ASSERT_TRUE(pumpUntil([&] { return cancelledOperations().size() == 2; }));
    // Both cancels go out at once, so they may reach the node agent in either order.
    std::vector<std::string> cancelled = cancelledOperations();
    std::sort(cancelled.begin(), cancelled.end());
    EXPECT_EQ(cancelled, (std::vector<std::string>{"op-4a", "op-4b"}));
    cancel();   // the flight is no longer busy
    EXPECT_EQ(agent.translation.ExecuteTranslationRequests.size(), 0u);
}

TEST_F(TranslationOperationTest, AStreamWithoutFinalIsUnknownAndTheStatusQueryFillsObserved)
{
    const auto request = textsRequest({"a", "b"});
    const auto plan = samplePlan(request, "op-5");
    agent.translation.PrepareTranslationReplies.push(UnaryReply<tl::PreparedTranslation>::success(plan));
    // The stream ends after one of two segments, with no final event and no error. The agent may
    // or may not have finished the work, so the outcome is unknown and not failed.
    agent.translation.ExecuteTranslationScripts.push(
        StreamScript<tl::TranslationEvent>().message(startedEvent(plan)).message(segmentEvent(plan, 0, "甲")));
    auto run = startTask(controller->run({request}));
    ASSERT_TRUE(pumpUntil([&] { return run->done; }));
    EXPECT_EQ(kindOf(run->error), TranslationFailureKind::unknown);
    EXPECT_EQ(controller->state().phase, TranslationPhase::unknown);
    EXPECT_TRUE(controller->state().observed.isEmpty());

    tl::TranslationOperationResponse status;
    *status.mutable_operation()->mutable_reference() = plan.reference();
    status.mutable_operation()->set_state(tl::TRANSLATION_OPERATION_STATE_COMPLETED);
    // A recognisable value, to show below that the observed record is the one from this reply.
    status.mutable_operation()->mutable_usage()->set_request_intents(2);
    agent.translation.GetTranslationOperationReplies.push(UnaryReply<tl::TranslationOperationResponse>::success(status));
    // keepOutcome stores a value, so the wrapper returns a bool. The controller is passed as a
    // parameter and not captured, because the temporary lambda, and its captures with it, is gone
    // before the coroutine resumes.
    auto refresh = startTask([](TranslationOperationController& c) -> QCoro::Task<bool> {
        co_await c.refreshStatus();
        co_return true;
    }(*controller));
    // The task runs up to its first wait when started, so the flag is already set before events
    // are pumped.
    EXPECT_TRUE(controller->state().querying);
    ASSERT_TRUE(pumpUntil([&] { return refresh->done; }));
    // Even a COMPLETED status leaves the phase unknown: the query fills `observed` but brings no
    // translated text, so the run is not turned into a success.
    EXPECT_EQ(controller->state().phase, TranslationPhase::unknown);
    EXPECT_FALSE(controller->state().querying);
    ASSERT_EQ(controller->state().observed.size(), 1);
    EXPECT_EQ(controller->state().observed[0]->usage().request_intents(), 2u);
    // Still the one execution from the run; asking for the status does not start the work again.
    EXPECT_EQ(agent.translation.ExecuteTranslationRequests.size(), 1u);

    // A status of another plan is a protocol failure kept in the state.
    status.mutable_operation()->mutable_reference()->set_operation_id("op-other");
    agent.translation.GetTranslationOperationReplies.push(UnaryReply<tl::TranslationOperationResponse>::success(status));
    auto again = startTask([](TranslationOperationController& c) -> QCoro::Task<bool> {
        co_await c.refreshStatus();
        co_return true;
    }(*controller));
    ASSERT_TRUE(pumpUntil([&] { return again->done; }));
    EXPECT_EQ(kindOf(controller->state().failure), TranslationFailureKind::protocol);
    // The record from the first query is dropped as well, so the state does not show it beside the
    // failure of the second.
    EXPECT_TRUE(controller->state().observed.isEmpty());
}

TEST_F(TranslationOperationTest, AnErrorEventFailsTheFlight)
{
    const auto request = textsRequest({"a"});
    const auto plan = samplePlan(request, "op-6");
    auto failing = startedEvent(plan);
    failing.mutable_error()->set_code(brivanta::client::common::ERROR_CODE_INTERNAL_ERROR);
    agent.translation.PrepareTranslationReplies.push(UnaryReply<tl::PreparedTranslation>::success(plan));
    agent.translation.ExecuteTranslationScripts.push(
        StreamScript<tl::TranslationEvent>().message(startedEvent(plan)).message(failing).stayOpen());
    auto run = startTask(controller->run({request}));
    ASSERT_TRUE(pumpUntil([&] { return run->done; }));
    // The failure is not a TranslationFailure, so it has no kind. The check of the state's failure
    // below, which compares the same exception object, goes with the failed phase to show that an
    // error was kept.
    EXPECT_FALSE(kindOf(run->error));
    EXPECT_EQ(controller->state().phase, TranslationPhase::failed);
    EXPECT_EQ(controller->state().failure, run->error);
}

TEST_F(TranslationOperationTest, APlanThatExpiresWhileAwaitingConsentIsNotExecuted)
{
    // Controlled time lets the plan run out without the test waiting for it.
    ScopedFakeClock clock(QDateTime::currentDateTimeUtc());
    const auto request = textsRequest({"a"});
    script(request, "op-7", true);
    auto run = startTask(controller->run({request}));
    ASSERT_TRUE(waitForPhase(TranslationPhase::awaitingConsent));
    // 11 * 60 * 1000 is 660000 ms, eleven minutes, which is past the expiry of the sample plan.
    // The accept that follows is complete but comes too late.
    clock.advance(11 * 60 * 1000);
    controller->accept(true, false);
    ASSERT_TRUE(pumpUntil([&] { return run->done; }));
    EXPECT_EQ(kindOf(run->error), TranslationFailureKind::expired);
    // Expiry counts as a failure of the flight, not as a cancel by the user.
    EXPECT_EQ(controller->state().phase, TranslationPhase::failed);
    EXPECT_EQ(agent.translation.ExecuteTranslationRequests.size(), 0u);
}

TEST_F(TranslationOperationTest, PrepareOwnedHandsOutTheApprovedPlan)
{
    const auto request = textsRequest({"a"});
    const auto plan = script(request, "op-8", true);
    // Goes through the same planning and consent as run, but ends by handing the caller an
    // approved request instead of executing it.
    auto owned = startTask(controller->prepareOwned(request));
    ASSERT_TRUE(waitForPhase(TranslationPhase::awaitingConsent));
    controller->accept(true, true);
    ASSERT_TRUE(pumpUntil([&] { return owned->done; }));
    ASSERT_FALSE(owned->error);
    EXPECT_TRUE(sameMessage((*owned->value)->reference(), plan.reference()));
    // The second argument of accept is the supplier billing tick; it is carried over into the
    // approval.
    EXPECT_TRUE((*owned->value)->approval().supplier_billing());
    // The controller is free again once the plan is handed out, though the plan stays in the
    // state.
    EXPECT_EQ(controller->state().phase, TranslationPhase::idle);
    EXPECT_EQ(controller->state().plans.size(), 1);
}

TEST_F(TranslationOperationTest, RequestsOfAnotherScopeAreRefusedBeforeAnyFlight)
{
    auto request = textsRequest({"a"});
    // The controller's scope has 2 here, so this one field is enough for the request to be
    // refused.
    request.mutable_scope()->set_space_revision(99);
    auto run = startTask(controller->run({request}));
    ASSERT_TRUE(run->done);
    EXPECT_EQ(kindOf(run->error), TranslationFailureKind::scope);
    // An empty list has no request that could match the scope and is refused with the same kind.
    auto none = startTask(controller->run({}));
    EXPECT_EQ(kindOf(none->error), TranslationFailureKind::scope);
    // Neither refusal counts as a flight, so the phase has not moved.
    EXPECT_EQ(controller->state().phase, TranslationPhase::idle);
}

// A change of routing scope disposes the entry's controller (cancelling its plans) and the one
// built next is revoked.
TEST_F(TranslationOperationTest, AScopeChangeRevokesTheFlight)
{
    std::optional<CapabilityRoutingScope> routing = kTranslationScope;
    // The override reads `routing` by reference, so the test can change the scope later. The
    // gateway is the fixture's, which lets the same fake agent record the calls.
    ProviderContainer container({capabilityRoutingScopeProvider.overrideWith([&routing](Ref&) { return routing; }),
        translationGatewayProvider.overrideWithValue(gateway)});
    // This controller belongs to the container and is not the fixture's own. The reference must
    // not be used after the scope change, which disposes it; the checks below read the provider
    // again.
    auto& operation = container.read(translationOperationProvider(TranslationEntry::text));
    const auto request = textsRequest({"a"});
    const auto plan = samplePlan(request, "op-9");
    agent.translation.PrepareTranslationReplies.push(UnaryReply<tl::PreparedTranslation>::success(plan));
    agent.translation.ExecuteTranslationScripts.push(
        StreamScript<tl::TranslationEvent>().message(startedEvent(plan)).stayOpen());
    auto run = startTask(operation.run({request}));
    ASSERT_TRUE(pumpUntil([&] { return operation.state().phase == TranslationPhase::executing
        && agent.translation.ExecuteTranslationRequests.size() == 1; }));

    routing = CapabilityRoutingScope{QStringLiteral("profile-1"), 1, QStringLiteral("space-2"), 1};
    // Assigning the variable tells nobody. Invalidating the provider makes the container read it
    // again and dispose what was built from the old scope.
    container.invalidate(capabilityRoutingScopeProvider);
    // Disposal ends the run at once, as a cancel would, without pumping.
    EXPECT_TRUE(run->done);
    EXPECT_EQ(kindOf(run->error), TranslationFailureKind::cancelled);
    EXPECT_EQ(container.read(translationOperationProvider(TranslationEntry::text)).state().phase, TranslationPhase::revoked);
    // The files entry had no flight to lose, so its controller starts idle instead of revoked.
    EXPECT_EQ(container.read(translationOperationProvider(TranslationEntry::files)).state().phase, TranslationPhase::idle);
    ASSERT_TRUE(pumpUntil([&] { return cancelledOperations().size() == 1; }));
    EXPECT_EQ(cancelledOperations().front(), "op-9");
}

} // namespace
} // namespace tolvane
