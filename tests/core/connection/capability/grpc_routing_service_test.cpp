/*
 * Covers cloud routing from the reply checks up to whole calls. The two conversion functions are
 * tested on hand-built messages, where one bad entry must refuse the entire reply. The service is
 * then run against a fake agent with queued replies, to see what it sends and which way each
 * failure reaches the caller: thrown by the call itself or through the future of the returned
 * request. The last test holds a reply back to cancel a request in flight.
 */
#include "core/services/capability/grpc_routing_service.h"

#include "core/async/owner_gone.h"
#include "testing/fake_node_agent/pump_until.h"
#include "testing/fake_node_agent/reply_gate.h"

#include "core/utils/app_errors.h"
#include "testing/coro/wait_for_task.h"
#include "testing/fake_services/fake_agent_channel.h"

#include <gtest/gtest.h>

namespace tolvane {
namespace {

namespace cap = brivanta::facade::capability;
using namespace brivanta::client::common;
using test::UnaryReply;

// The 5 is the space revision, which the save test finds again in the sent scope.
const CapabilityRoutingScope kScope{QStringLiteral("p1"), 2, QStringLiteral("s1"), 5};

cap::CloudModelTarget cloud(WorkerType type, const char* provider = "prov", const char* model = "m")
{
    cap::CloudModelTarget target;
    target.set_capability(type);
    target.set_provider_id(provider);
    target.set_model_id(model);
    return target;
}

// Turns a refusal into its message, so that a table can compare outcomes as text. Other exception
// types are not caught and fail the test.
QString formatFailureOf(const auto& make)
{
    try {
        make();
    } catch (const FormatError& error) {
        return error.message();
    }
    return QStringLiteral("accepted");
}

TEST(RoutingConfigurationOf, RefusesBadPoliciesWhole)
{
    const auto policy = [](RoutingMode mode, quint64 revision, std::vector<cap::CloudModelTarget> targets) {
        cap::RoutingPolicy p;
        p.set_mode(mode);
        p.set_revision(revision);
        for (auto& t : targets) {
            *p.add_cloud_targets() = t;
        }
        return p;
    };
    struct Case {
        const char* name;
        cap::RoutingPolicy policy;
        const char* expected;
    };
    // 2^63 is the first value that a signed 64-bit integer cannot hold. The 33 targets also repeat
    // one capability, yet the message is the one for the policy: the count is checked before the
    // single targets. A pinned mode without any target is valid.
    const std::vector<Case> cases{
        {"pinned without target", policy(cap::ROUTING_MODE_PINNED_CLOUD, 7, {}), "accepted"},
        {"unspecified mode", policy(cap::ROUTING_MODE_UNSPECIFIED, 1, {}), "Invalid routing policy"},
        {"revision 2^63", policy(cap::ROUTING_MODE_AUTOMATIC, 1ULL << 63, {}), "Invalid routing policy"},
        {"33 targets", policy(cap::ROUTING_MODE_AUTOMATIC, 1, std::vector(33, cloud(WORKER_TYPE_KB_SEARCH))),
            "Invalid routing policy"},
        {"same capability twice", policy(cap::ROUTING_MODE_AUTOMATIC, 1, {cloud(WORKER_TYPE_LLM), cloud(WORKER_TYPE_LLM)}),
            "Invalid routing target"},
        {"unroutable capability", policy(cap::ROUTING_MODE_AUTOMATIC, 1, {cloud(WORKER_TYPE_EMBEDDING)}),
            "Invalid routing target"},
        {"empty model", policy(cap::ROUTING_MODE_AUTOMATIC, 1, {cloud(WORKER_TYPE_TTS, "p", "")}), "Invalid routing target"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(formatFailureOf([&] { routingConfigurationOf(c.policy); }), QString::fromLatin1(c.expected)) << c.name;
    }
    const RoutingConfiguration configuration = routingConfigurationOf(
        policy(cap::ROUTING_MODE_LOCAL_FIRST, 9, {cloud(WORKER_TYPE_ASR, "a", "b")}));
    EXPECT_EQ(configuration.revision, 9);
    EXPECT_EQ(configuration.targets, (QList<RoutingTarget>{{WORKER_TYPE_ASR, QStringLiteral("a"), QStringLiteral("b")}}));
}

TEST(RoutingCandidatesOf, ChecksTheEchoedScopeAndEveryCandidate)
{
    const cap::RoutingScope scope = toRoutingScope(kScope);
    // Builds a valid reply with `count` distinct providers and runs `edit` last, so each case can
    // spoil exactly one thing.
    const auto reply = [&](int count, auto edit) {
        cap::ListCloudTargetsResponse r;
        *r.mutable_scope() = scope;
        for (int i = 0; i < count; ++i) {
            auto* c = r.add_candidates();
            c->set_provider_id("provider-" + std::to_string(i));
            c->add_capabilities(WORKER_TYPE_LLM);
        }
        edit(r);
        return r;
    };
    const auto none = [](cap::ListCloudTargetsResponse&) {};
    // 4096 candidates are the most that is accepted. One more is refused with the scope message,
    // not with the catalog message used for bad candidates.
    EXPECT_EQ(routingCandidatesOf(reply(4096, none), scope).size(), 4096);
    EXPECT_EQ(formatFailureOf([&] { routingCandidatesOf(reply(4097, none), scope); }), QStringLiteral("Invalid routing catalog scope"));
    EXPECT_EQ(formatFailureOf([&] {
        routingCandidatesOf(reply(1, [](auto& r) { r.mutable_scope()->set_authority_kind(cap::ROUTING_AUTHORITY_KIND_EXPLICIT_GATEWAY); }), scope);
    }), QStringLiteral("Invalid routing catalog scope"));
    EXPECT_EQ(formatFailureOf([&] {
        // The candidate still lists LLM, but one capability that cannot be routed is enough to
        // refuse the whole catalog.
        routingCandidatesOf(reply(1, [](auto& r) { r.mutable_candidates(0)->add_capabilities(WORKER_TYPE_KB_SEARCH); }), scope);
    }), QStringLiteral("Invalid routing catalog"));
    EXPECT_EQ(formatFailureOf([&] {
        // The second candidate takes the id of the first, and a provider listed twice under the
        // same model is refused.
        routingCandidatesOf(reply(2, [](auto& r) { r.mutable_candidates(1)->set_provider_id("provider-0"); }), scope);
    }), QStringLiteral("Invalid routing catalog"));

    const auto listed = routingCandidatesOf(reply(1, none), scope);
    EXPECT_FALSE(listed[0].supports(WORKER_TYPE_LLM));  // inactive and unvalidated
    // A match does not depend on the capability: the candidate lists only LLM and still matches a
    // TTS target with its provider and an empty model.
    EXPECT_TRUE(listed[0].matches({WORKER_TYPE_TTS, QStringLiteral("provider-0"), QString()}));
}

class RoutingServiceCalls : public ::testing::Test {
protected:
    test::FakeAgentChannel agent;
    GrpcRoutingService service{agent.channels};
};

TEST_F(RoutingServiceCalls, SavesTheTargetsAndMapsTheStoredPolicy)
{
    // The stored revision 4 differs from the 3 that is sent as expected, so the result can only
    // come from the reply.
    cap::UpdateRoutingPolicyResponse stored;
    stored.set_success(true);
    stored.mutable_policy()->set_mode(cap::ROUTING_MODE_PINNED_CLOUD);
    stored.mutable_policy()->set_revision(4);
    agent.services.capabilityRouting.UpdateRoutingPolicyReplies.push(UnaryReply<cap::UpdateRoutingPolicyResponse>::success(stored));

    auto request = service.save(kScope, 3, cap::ROUTING_MODE_PINNED_CLOUD,
        {{WORKER_TYPE_LLM, QStringLiteral("prov"), QStringLiteral("m1")}});
    const RoutingConfiguration configuration = testing::waitForTask(std::move(request.future));
    EXPECT_EQ(configuration.revision, 4);
    const auto sent = agent.services.capabilityRouting.UpdateRoutingPolicyRequests.last();
    EXPECT_EQ(sent->expected_revision(), 3u);
    EXPECT_EQ(sent->scope().space_revision(), 5u);
    ASSERT_EQ(sent->cloud_targets_size(), 1);
    EXPECT_EQ(sent->cloud_targets(0).model_id(), "m1");
}

TEST_F(RoutingServiceCalls, RefusalsComeAtOnceOrThroughTheFuture)
{
    // The zero in the scope is refused by the call itself, before there is a future, and nothing
    // has reached the agent.
    EXPECT_EQ(formatFailureOf([&] { service.get({QStringLiteral("p1"), 0, QStringLiteral("s1"), 5}); }),
        QStringLiteral("Invalid routing scope"));
    EXPECT_TRUE(agent.server.calls().empty());

    // A reply can arrive with an OK status and still say no. That gives a different exception type
    // than a call that failed in gRPC, as in the next case.
    cap::GetRoutingPolicyResponse refused;
    refused.set_success(false);
    agent.services.capabilityRouting.GetRoutingPolicyReplies.push(UnaryReply<cap::GetRoutingPolicyResponse>::success(refused));
    EXPECT_THROW(testing::waitForTask(service.get(kScope).future), CommonPublicFailure);

    agent.services.capabilityRouting.GetRoutingPolicyReplies.push(
        UnaryReply<cap::GetRoutingPolicyResponse>::failure(grpc::Status(grpc::StatusCode::UNAVAILABLE, "x")));
    EXPECT_THROW(testing::waitForTask(service.get(kScope).future), GrpcPublicFailure);

    // Without a channel the call throws directly, so a caller has to be ready for exceptions
    // before it awaits anything.
    agent.channels.channel.reset();
    EXPECT_THROW(service.candidates(kScope), ChannelNotInitializedError);
}

// Whoever awaits a cancelled request is not left suspended: its future ends at once, before the
// node agent has answered, and the call is cancelled there.
TEST_F(RoutingServiceCalls, ACancelledRequestEndsItsFutureAtOnce)
{
    // The agent keeps its reply until the gate opens, which never happens here. Whatever ends the
    // future must therefore come from the cancelling.
    auto gate = std::make_shared<test::ReplyGate>();
    agent.services.capabilityRouting.GetRoutingPolicyReplies.push(
        UnaryReply<cap::GetRoutingPolicyResponse>::success({}, gate));
    RoutingRequest<RoutingConfiguration> request = service.get(kScope);
    std::exception_ptr ended;
    bool finished = false;
    // Everything the coroutine needs comes in as a parameter, because parameters live in its frame
    // while captures would live in the lambda object. The pointers refer to locals of the test,
    // which must outlast the coroutine.
    auto watch = [](QCoro::Task<RoutingConfiguration> future, std::exception_ptr* error, bool* done) -> QCoro::Task<void> {
        try {
            co_await std::move(future);
        } catch (...) {
            *error = std::current_exception();
        }
        *done = true;
    };
    watch(std::move(request.future), &ended, &finished);
    // The call has to be held at the agent before it is cancelled. Otherwise the count of 0
    // awaited at the end could be true without any call having been there.
    ASSERT_TRUE(test::pumpUntil([&] { return gate->waiting() == 1; }));

    request.cancel();
    // Checked without turning the event loop: cancel() itself resumes the waiting coroutine. The
    // agent learns of it later, so that check has to pump.
    EXPECT_TRUE(finished);
    ASSERT_TRUE(ended);
    EXPECT_THROW(std::rethrow_exception(ended), OwnerGone);
    EXPECT_TRUE(test::pumpUntil([&] { return gate->waiting() == 0; }));
}

} // namespace
} // namespace tolvane
