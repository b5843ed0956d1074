/*
 * Runs ReferralController over ReferralGrpcRepository and a fake agent: a test queues the replies,
 * awaits the controller's task, then reads the controller's state and the requests the agent
 * recorded. Replies have to be queued before the call that consumes them, in the order of those
 * calls. The fixture's helpers bring the controller to two starting points, everything loaded and
 * a previewed code awaiting confirmation. From there the tests go on to binding, the timed refresh
 * and history paging. Time comes from a fake clock that the tests advance by hand.
 */
#include "features/referral/data/referral_grpc_repository.h"
#include "features/referral/domain/referral_failure.h"
#include "features/referral/state/referral_controller.h"

#include "fake_clock/fake_clock.h"
#include "testing/coro/wait_for_task.h"
#include "testing/fake_node_agent/pump_until.h"
#include "testing/fake_spaces/fake_spaces_agent.h"

#include <gtest/gtest.h>

namespace tolvane {
namespace {

namespace rf = brivanta::server::referral;
using test::UnaryReply;

// The reset is placed relative to the server's own clock: 3600 gives 1'766'003'600, an hour ahead,
// while 0 makes both stamps equal, a window that has run out on arrival. An empty boundCode is an
// account that has not bound a code.
rf::GetReferralOverviewResponse overviewReply(const char* boundCode = "", int secondsToReset = 3600)
{
    rf::GetReferralOverviewResponse reply;
    reply.set_success(true);
    reply.set_personal_code("K7M2P9QX");
    reply.set_share_url("https://tolvane.test/r/K7M2P9QX");
    reply.mutable_server_now()->set_seconds(1'766'000'000);
    reply.mutable_resets_at()->set_seconds(1'766'000'000 + secondsToReset);
    reply.set_bound_code(boundCode);
    return reply;
}

// An empty `next` marks the last page, so page({}, "") is a complete but empty history. The state
// is filled in because the repository refuses a record whose state is unspecified.
rf::ListReferralHistoryResponse page(std::vector<std::pair<const char*, const char*>> records, const char* next)
{
    rf::ListReferralHistoryResponse reply;
    reply.set_success(true);
    for (const auto& [id, name] : records) {
        auto* record = reply.add_records();
        record->set_binding_id(id);
        record->set_masked_name(name);
        record->mutable_bound_at()->set_seconds(1'766'000'000);
        record->set_state(rf::REFERRAL_REWARD_STATE_PENDING);
    }
    reply.set_next_page_token(next);
    return reply;
}

class ReferralControllerTest : public ::testing::Test {
protected:
    // A signed-in controller whose first overview and history page have arrived.
    std::unique_ptr<ReferralController> readyController(rf::GetReferralOverviewResponse overview = overviewReply())
    {
        // Both replies are queued before the controller exists, because it starts these two loads
        // by itself; nothing here calls reload() or loadHistory().
        agent.referral.GetOverviewReplies.push(UnaryReply<rf::GetReferralOverviewResponse>::success(overview));
        agent.referral.ListHistoryReplies.push(UnaryReply<rf::ListReferralHistoryResponse>::success(page({}, "")));
        auto controller = std::make_unique<ReferralController>(repository, QStringLiteral("u:p:1"));
        // Both loads must be over before a test goes on: while a history page is out, a plain
        // loadHistory() does nothing, and request counts would still be moving. EXPECT is used
        // because ASSERT cannot return from a function that has a result.
        EXPECT_TRUE(test::pumpUntil([&] {
            return controller->state().phase == ReferralLoadPhase::ready && !controller->state().historyLoading;
        }));
        return controller;
    }
    // Leaves the controller in the confirming phase with the server's normalized code, AAAA2222,
    // in place of the typed aaaa2222. The ASSERT leaves this helper but not the calling test,
    // which goes on after a failure here.
    void previewed(ReferralController& controller)
    {
        rf::PreviewReferralResponse preview;
        preview.set_success(true);
        preview.set_normalized_code("AAAA2222");
        agent.referral.PreviewReplies.push(UnaryReply<rf::PreviewReferralResponse>::success(preview));
        testing::waitForTask(controller.preview(QStringLiteral("aaaa2222")));
        ASSERT_EQ(controller.state().bindPhase, ReferralBindPhase::confirming);
    }
    // Counts from the start of the test, so it includes the request made by readyController(); the
    // reset test therefore compares with a remembered value.
    size_t overviewCalls() { return agent.referral.GetOverviewRequests.all().size(); }

    // Declared first, so the fake time is in force before the other members are built and outlives
    // them.
    ScopedFakeClock clock;
    test::FakeSpacesAgent agent;
    // Built from agent.channels, so it has to stay below `agent` in the declaration order.
    std::shared_ptr<const ReferralRepository> repository = std::make_shared<ReferralGrpcRepository>(agent.channels);
};

// No reply is queued here. Even the explicit reload and the forced first history page must end by
// themselves, without a request reaching the agent.
TEST_F(ReferralControllerTest, WithoutAnAccountNothingLoads)
{
    ReferralController controller(repository, std::nullopt);
    testing::waitForTask(controller.reload());
    testing::waitForTask(controller.loadHistory(true));
    EXPECT_EQ(controller.state().phase, ReferralLoadPhase::unauthenticated);
    EXPECT_EQ(overviewCalls(), 0u);
    EXPECT_TRUE(agent.referral.ListHistoryRequests.all().empty());
}

// A transport failure leaves open whether the server bound the code, so the controller asks for
// the overview and judges by its bound code. AAAA2222 there means bound; an empty code or a failed
// check leaves the phase unknown.
TEST_F(ReferralControllerTest, ABindOfUnknownOutcomeIsLookedUpAndNeverShownAsRefused)
{
    const struct {
        const char* name;
        UnaryReply<rf::BindReferralResponse> bind;
        std::optional<rf::GetReferralOverviewResponse> next;  // none: the check fails
        ReferralBindPhase ends;
    } cases[] = {
        {"transport failure, then bound",
            UnaryReply<rf::BindReferralResponse>::failure(grpc::Status(grpc::StatusCode::UNAVAILABLE, "")),
            overviewReply("AAAA2222"), ReferralBindPhase::bound},
        {"transport failure, then not bound",
            UnaryReply<rf::BindReferralResponse>::failure(grpc::Status(grpc::StatusCode::UNAVAILABLE, "")),
            overviewReply(), ReferralBindPhase::unknown},
        {"transport failure, check fails",
            UnaryReply<rf::BindReferralResponse>::failure(grpc::Status(grpc::StatusCode::UNAVAILABLE, "")),
            std::nullopt, ReferralBindPhase::unknown},
    };
    for (const auto& c : cases) {
        auto controller = readyController();
        previewed(*controller);
        // One confirm() uses up both replies: the failed bind first, then the overview that checks
        // on it.
        agent.referral.BindReplies.push(c.bind);
        agent.referral.GetOverviewReplies.push(
            c.next ? UnaryReply<rf::GetReferralOverviewResponse>::success(*c.next)
                   : UnaryReply<rf::GetReferralOverviewResponse>::failure(grpc::Status(grpc::StatusCode::UNAVAILABLE, "")));
        // The end state cannot show phases that came and went, so the phase is recorded at each
        // change. Recording starts after the preview and holds just what confirm() goes through.
        QList<ReferralBindPhase> seen;
        QObject::connect(controller.get(), &NotifierBase::changed, controller.get(),
                         [&] { seen.append(controller->state().bindPhase); });
        testing::waitForTask(controller->confirm());
        EXPECT_EQ(controller->state().bindPhase, c.ends) << c.name;
        EXPECT_TRUE(seen.contains(ReferralBindPhase::checking)) << c.name;
        EXPECT_FALSE(seen.contains(ReferralBindPhase::rejected)) << c.name;
        // The error belongs to the check, not to the bind: in the second case the check was
        // answered, so the phase is unknown but no error is kept.
        EXPECT_EQ(controller->state().bindError != nullptr, !c.next) << c.name;
    }
}

TEST_F(ReferralControllerTest, ARefusalIsRejectedWithTheServersFailureAndAnUnknownBindCanBeRetried)
{
    auto controller = readyController();
    previewed(*controller);
    // Success and completion_unknown both keep their default of false, which makes this the
    // server's definite refusal. No overview is queued, as there is nothing to look up.
    agent.referral.BindReplies.push(UnaryReply<rf::BindReferralResponse>::success(
        [] { rf::BindReferralResponse r; r.set_message("不能绑定"); return r; }()));
    testing::waitForTask(controller->confirm());
    EXPECT_EQ(controller->state().bindPhase, ReferralBindPhase::rejected);
    // The state holds the failure as an exception pointer, so rethrowing is the way to its type
    // and message. An exception of another type would leave the test body and fail the test.
    try {
        std::rethrow_exception(controller->state().bindError);
    } catch (const ReferralFailure& failure) {
        EXPECT_EQ(failure.message, QStringLiteral("不能绑定"));
    }

    // A rejected bind is settled, so a new preview is accepted, unlike in the unknown phase below.
    previewed(*controller);
    agent.referral.BindReplies.push(
        UnaryReply<rf::BindReferralResponse>::failure(grpc::Status(grpc::StatusCode::UNAVAILABLE, "")));
    // The check is answered with no bound code, which does not prove that the bind failed, so the
    // phase stays unknown.
    agent.referral.GetOverviewReplies.push(UnaryReply<rf::GetReferralOverviewResponse>::success(overviewReply()));
    testing::waitForTask(controller->confirm());
    ASSERT_EQ(controller->state().bindPhase, ReferralBindPhase::unknown);
    testing::waitForTask(controller->preview(QStringLiteral("BBBB3333")));
    EXPECT_EQ(controller->state().bindPhase, ReferralBindPhase::unknown);  // refused while unknown

    // The record is needed: the repository treats an accepted bind without one as an outcome still
    // unknown.
    rf::BindReferralResponse accepted;
    accepted.set_success(true);
    *accepted.mutable_record() = page({{"self", "me"}}, "").records(0);
    agent.referral.BindReplies.push(UnaryReply<rf::BindReferralResponse>::success(accepted));
    agent.referral.GetOverviewReplies.push(UnaryReply<rf::GetReferralOverviewResponse>::success(overviewReply("AAAA2222")));
    // The retry goes straight from unknown to confirm(), with no second preview.
    testing::waitForTask(controller->confirm());
    EXPECT_EQ(controller->state().bindPhase, ReferralBindPhase::bound);
    // The retry sends the code of the last accepted preview, not BBBB3333, whose preview was
    // turned away.
    EXPECT_EQ(agent.referral.BindRequests.all().back().code(), "AAAA2222");
}

TEST_F(ReferralControllerTest, TheResetRefreshWaitsThirtySecondsAfterAnAcceptedOverview)
{
    // The daily window has already run out when the overview arrives.
    agent.referral.GetOverviewReplies.setFallback(
        UnaryReply<rf::GetReferralOverviewResponse>::success(overviewReply("", 0)));
    // The first overview comes from the queue and later ones from the fallback, each with no time
    // left. The reset is therefore due throughout, and only the thirty-second gate can hold a
    // request back.
    auto controller = readyController(overviewReply("", 0));
    const size_t first = overviewCalls();

    testing::waitForTask(controller->refreshIfResetDue(controller->elapsed()));
    // One millisecond short of the gate; the next single millisecond reaches 30'000, which already
    // lets the request through.
    clock.advance(29'999);
    testing::waitForTask(controller->refreshIfResetDue(controller->elapsed()));
    EXPECT_EQ(overviewCalls(), first);

    clock.advance(1);
    testing::waitForTask(controller->refreshIfResetDue(controller->elapsed()));
    EXPECT_EQ(overviewCalls(), first + 1);
    // Accepted again: the stopwatch restarted, so the gate holds for another 30 s.
    clock.advance(10'000);
    // Forty seconds have passed since the first overview but ten since the second, so a gate still
    // counting from the first would let this call through.
    testing::waitForTask(controller->refreshIfResetDue(controller->elapsed()));
    EXPECT_EQ(overviewCalls(), first + 1);
    clock.advance(20'000);
    testing::waitForTask(controller->refreshIfResetDue(controller->elapsed()));
    EXPECT_EQ(overviewCalls(), first + 2);
}

TEST_F(ReferralControllerTest, HistoryPagesMergeByBindingIdAndAResetOvertakesAnOlderRequest)
{
    auto controller = readyController();
    // A reset replaces the list with a and b and keeps t2 for the next page.
    agent.referral.ListHistoryReplies.push(
        UnaryReply<rf::ListReferralHistoryResponse>::success(page({{"a", "A"}, {"b", "B"}}, "t2")));
    testing::waitForTask(controller->loadHistory(true));
    // The second page repeats b with a new name: the entry is updated where it stands, and c goes
    // to the end. The empty token closes the list.
    agent.referral.ListHistoryReplies.push(
        UnaryReply<rf::ListReferralHistoryResponse>::success(page({{"b", "B2"}, {"c", "C"}}, "")));
    testing::waitForTask(controller->loadHistory());
    QStringList shown;
    for (const ReferralEntry& entry : controller->state().entries) {
        shown << entry.bindingId + QLatin1Char('=') + entry.maskedName;
    }
    EXPECT_EQ(shown, (QStringList{QStringLiteral("a=A"), QStringLiteral("b=B2"), QStringLiteral("c=C")}));
    EXPECT_TRUE(controller->state().nextPageToken.isEmpty());
    testing::waitForTask(controller->loadHistory());  // no further page: nothing is asked
    // Three requests so far: the one at start-up, the reset and the second page.
    const size_t asked = agent.referral.ListHistoryRequests.all().size();

    // A next page held at the fake, then a reset: only the reset's answer counts.
    agent.referral.ListHistoryReplies.push(
        UnaryReply<rf::ListReferralHistoryResponse>::success(page({{"x", "X"}}, "t9")));
    testing::waitForTask(controller->loadHistory(true));
    auto gate = std::make_shared<test::ReplyGate>();
    agent.referral.ListHistoryReplies.push(
        UnaryReply<rf::ListReferralHistoryResponse>::success(page({{"late", "L"}}, "t10"), gate));
    // Started but not awaited, because its answer is held until the gate opens.
    auto older = controller->loadHistory();
    // Waits until the request is really at the fake; otherwise the reset below might not overtake
    // anything.
    ASSERT_TRUE(test::pumpUntil([&] { return gate->waiting() == 1; }));
    testing::waitForTask(controller->loadHistory());  // still loading: a second press does nothing
    // The two more are the reset that brought x and the held page; the second press added none.
    EXPECT_EQ(agent.referral.ListHistoryRequests.all().size(), asked + 2);
    agent.referral.ListHistoryReplies.push(
        UnaryReply<rf::ListReferralHistoryResponse>::success(page({{"fresh", "F"}}, "")));
    // Unlike a plain call, a reset goes out although another page is still loading.
    testing::waitForTask(controller->loadHistory(true));
    gate->open();
    // The older task has to finish before the state is read, or the test could pass merely because
    // the late page had not arrived. Had it been merged, there would be two entries, fresh and
    // late.
    testing::waitForTask(std::move(older));
    ASSERT_EQ(controller->state().entries.size(), 1);
    EXPECT_EQ(controller->state().entries.front().bindingId, QStringLiteral("fresh"));
}

}  // namespace
}  // namespace tolvane
