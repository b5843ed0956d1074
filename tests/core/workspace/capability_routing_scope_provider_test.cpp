/*
 * Checks when a profile and its active space yield a routing scope, and how plug-in calls are tied
 * to that scope. Signing in through the auth status makes the scope provider load the space from a
 * scripted gateway; tests answer each load or switch by hand and read the scope in between. A
 * client built through the container sends the current scope as call metadata to a fake node
 * agent. When the scope changes, the old client's calls are cancelled and the container builds a
 * new client. The gate on the replies lets a test change the scope while a call is still open.
 */
#include "core/workspace/capability_routing_scope_provider.h"
#include "core/workspace/plugin_scope_binding.h"

#include "core/identity/profile_space_provider.h"
#include "core/router/route_sources.h"
#include "core/services/base_grpc_service.h"
#include "core/state/provider_container.h"
#include "testing/coro/wait_for_task.h"
#include "testing/fake_identity/scripted_identity_gateway.h"
#include "testing/fake_identity/signed_in_scope.h"
#include "testing/fake_node_agent/pump_until.h"
#include "testing/fake_services/fake_agent_channel.h"

#include <gtest/gtest.h>

namespace tolvane {
namespace {

namespace si = brivanta::facade::system_info;
using brivanta::client::common::WORKER_TYPE_TTS;

using test::kScope;

// The default generation 7 is that of kScope, so a snapshot belongs to the signed-in profile
// unless a test passes another one, as the "earlier generation" case does with 6.
ActiveSpaceSnapshot space(const char* id, qint64 revision, qint64 generation = 7)
{
    return {ProfileIdentityScope{QStringLiteral("p-1"), generation}, QString::fromLatin1(id), revision};
}

TEST(CapabilityRoutingScopeOf, OnlyASettledSnapshotOfTheSameProfileGivesAScope)
{
    const auto failure = std::make_exception_ptr(std::runtime_error("x"));
    // Each row after the first departs from the good state in one respect, so a wrong result
    // points at the condition that was missed. The two flags are reloading and switching; either
    // one withholds the scope even though a usable snapshot is still present.
    const struct {
        const char* name;
        ProfileSpaceState state;
        bool scoped;
    } cases[] = {
        {"loaded", {false, false, space("team", 3), nullptr}, true},
        {"reloading with the old snapshot", {true, false, space("team", 3), nullptr}, false},
        {"switching", {false, true, space("team", 3), nullptr}, false},
        {"failed switch", {false, false, space("team", 3), failure}, false},
        {"nothing loaded", {false, false, std::nullopt, nullptr}, false},
        {"earlier generation", {false, false, space("team", 3, 6), nullptr}, false},
        {"revision 0", {false, false, space("team", 0), nullptr}, false},
        {"empty space id", {false, false, space("", 3), nullptr}, false},
    };
    for (const auto& c : cases) {
        const auto scope = capabilityRoutingScopeOf(kScope, c.state);
        EXPECT_EQ(scope.has_value(), c.scoped) << c.name;
        if (scope) {
            EXPECT_EQ(*scope, (CapabilityRoutingScope{QStringLiteral("p-1"), 7, QStringLiteral("team"), 3}));
        }
    }
}

class RoutingScopeProvider : public ::testing::Test {
protected:
    // Signs in with the profile and generation of kScope. Nothing is loaded yet: the first read of
    // the scope starts that.
    RoutingScopeProvider()
    {
        container.read(authStatusProvider)
            .set(AuthStatus{.isLoggedIn = true, .activeProfileId = kScope.profileId,
                .profileRuntimeState = ProfileRuntimeState::ready,
                .profileGeneration = static_cast<quint64>(kScope.profileGeneration)});
    }
    std::optional<CapabilityRoutingScope> scope() { return container.read(capabilityRoutingScopeProvider); }
    ProfileSpaceController& spaces() { return container.read(profileSpaceProvider(kScope)); }
    // Switches to `id` and lets the node agent confirm it with `revision`.
    void switchTo(const char* id, qint64 revision)
    {
        auto task = spaces().setSpace(QString::fromLatin1(id));
        EXPECT_EQ(scope(), std::nullopt);  // nothing while the switch runs
        // setSpace has already sent its request by the time it returns the task, so the last entry
        // is this switch. The task is awaited after the answer, since it could not finish before.
        gateway->sets.back().succeed(space(id, revision));
        testing::waitForTask(std::move(task));
    }

    // A plug-in client of a state holder, over the fake node agent's channel (declared before the
    // container, which must go first).
    test::FakeAgentChannel agent;
    // Holds back replies until opened and counts those waiting, which gives tests a point where a
    // call has reached the server but has no answer.
    std::shared_ptr<test::ReplyGate> gate = std::make_shared<test::ReplyGate>();
    // The scope provider is listed as a dependency. A scope change makes the next read build
    // another client, while a shared pointer taken earlier keeps the old one usable.
    Provider<std::shared_ptr<PluginScopedCalls>> clientProvider{"ttsTestClientProvider",
        [this](Ref& ref) {
            return std::make_shared<PluginScopedCalls>(
                localPluginScopedCalls(ref, agent.channels.channel, WORKER_TYPE_TTS));
        },
        {&capabilityRoutingScopeProvider}};
    std::shared_ptr<test::ScriptedIdentityGateway> gateway = std::make_shared<test::ScriptedIdentityGateway>();
    ProviderContainer container{{profileIdentityGatewayProvider.overrideWithValue(gateway)}};
};

TEST_F(RoutingScopeProvider, FollowsTheProfileAndItsActiveSpace)
{
    // This first read also starts the load that gets.at(0) answers on the next line.
    EXPECT_EQ(scope(), std::nullopt);  // loading
    gateway->gets.at(0).succeed(space("team", 3));
    EXPECT_EQ(scope(), (CapabilityRoutingScope{QStringLiteral("p-1"), 7, QStringLiteral("team"), 3}));

    switchTo("home", 4);
    EXPECT_EQ(scope(), (CapabilityRoutingScope{QStringLiteral("p-1"), 7, QStringLiteral("home"), 4}));

    spaces().reload();
    EXPECT_EQ(scope(), std::nullopt);
    // The failed reload gives no scope, although "home" was loaded before: a snapshot that could
    // not be confirmed is not used for routing.
    gateway->gets.at(1).fail(std::make_exception_ptr(IdentityFailure(IdentityFailureReason::internal)));
    EXPECT_EQ(scope(), std::nullopt);

    container.read(authStatusProvider).set(AuthStatus{});
    EXPECT_EQ(scope(), std::nullopt);
}

// Starts each test with the space "team" at revision 3 already settled and a server that answers
// every call with the same reply, held at the gate.
class ScopedPluginCalls : public RoutingScopeProvider {
protected:
    ScopedPluginCalls()
    {
        scope();  // loads the active space
        gateway->gets.at(0).succeed(space("team", 3));
        si::SystemInfoResponse reply;
        reply.set_cpu_percent(5);
        agent.services.systemInfo.GetSystemInfoReplies.setFallback(
            test::UnaryReply<si::SystemInfoResponse>::success(reply, gate));
    }
    QCoro::Task<UnaryResult<si::SystemInfoResponse>> call(const PluginScopedCalls& calls)
    {
        return calls.unary<si::GetSystemInfoRequest, si::SystemInfoResponse>(
            "/brivanta.facade.system_info.SystemInfoService/GetSystemInfo", {},
            BaseGrpcService::createCallOptions(std::chrono::seconds(10)));
    }
    // Counts what reached the server, which separates a call refused in the client from one that
    // was sent and then cancelled.
    std::size_t callsSeen() const
    {
        return agent.server.callsTo("/brivanta.facade.system_info.SystemInfoService/GetSystemInfo").size();
    }
};

TEST_F(ScopedPluginCalls, ASpaceSwitchFailsTheCallInFlightAndRebuildsTheClient)
{
    const std::shared_ptr<PluginScopedCalls> client = container.read(clientProvider);
    auto inFlight = call(*client);
    // Once one reply waits at the gate, the server has received the call and its metadata can be
    // read. Switching the space earlier could catch the call before it was sent, which is the
    // other case tested below.
    ASSERT_TRUE(test::pumpUntil([&] { return gate->waiting() == 1; }));
    const auto sent = agent.server.calls().back().metadata;
    ASSERT_EQ(sent.count("x-brivanta-routing-scope-bin"), 1u);
    brivanta::facade::capability::RoutingScope header;
    // gRPC allows raw bytes in metadata whose key ends in -bin, so the scope travels as a
    // serialised message and is parsed directly.
    ASSERT_TRUE(header.ParseFromString(sent.find("x-brivanta-routing-scope-bin")->second));
    EXPECT_EQ(header.space_id(), "team");
    EXPECT_EQ(header.space_revision(), 3u);
    EXPECT_EQ(sent.find("x-brivanta-local-plugin-worker-type")->second, "41");

    // The switch comes before the gate opens, so the call is still unanswered when its scope goes.
    // The scripted reply is a success; the CANCELLED status therefore comes from the client's
    // side.
    switchTo("home", 4);
    gate->open();
    const auto stale = testing::waitForTask(std::move(inFlight));
    EXPECT_EQ(stale.status.error_code(), grpc::StatusCode::CANCELLED);
    EXPECT_EQ(stale.status.error_message(), "插件请求范围已改变");

    // The old client refuses before sending; the rebuilt one carries the new scope.
    const auto refused = testing::waitForTask(call(*client));
    EXPECT_EQ(refused.status.error_message(), "插件请求范围已改变");
    // Still the first call alone: the refused one left no trace on the server.
    EXPECT_EQ(callsSeen(), 1u);
    const std::shared_ptr<PluginScopedCalls> rebuilt = container.read(clientProvider);
    // client still holds the old object, so its address cannot have been reused and a different
    // pointer does mean a new client.
    EXPECT_NE(rebuilt, client);
    EXPECT_TRUE(testing::waitForTask(call(*rebuilt)).ok());
    ASSERT_TRUE(header.ParseFromString(agent.server.calls().back().metadata.find("x-brivanta-routing-scope-bin")->second));
    EXPECT_EQ(header.space_id(), "home");
    EXPECT_EQ(header.space_revision(), 4u);
}

TEST_F(ScopedPluginCalls, AClientBuiltWithoutAScopeIsNotStoppedByScopeChanges)
{
    // Signing out first means the client is built with no scope to compare against. It then works
    // across the sign-in and the load that follow, and its call carries no scope header, even
    // though a scope exists by the time it is sent.
    container.read(authStatusProvider).set(AuthStatus{});
    const std::shared_ptr<PluginScopedCalls> client = container.read(clientProvider);
    gate->open();
    container.read(authStatusProvider)
        .set(AuthStatus{.isLoggedIn = true, .activeProfileId = kScope.profileId,
            .profileRuntimeState = ProfileRuntimeState::ready,
            .profileGeneration = static_cast<quint64>(kScope.profileGeneration)});
    EXPECT_EQ(scope(), std::nullopt);  // a new holder, loading
    gateway->gets.back().succeed(space("team", 3));
    EXPECT_TRUE(scope().has_value());
    EXPECT_TRUE(testing::waitForTask(call(*client)).ok());
    EXPECT_EQ(agent.server.calls().back().metadata.count("x-brivanta-routing-scope-bin"), 0u);
}

} // namespace
} // namespace tolvane
