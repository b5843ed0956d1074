/*
 * Plays out a revision conflict between two routing editors that share one fake node agent through
 * the gRPC routing service. Each editor lives in its own provider container, so they hold separate
 * state and meet only at the agent's stored policy. Both load the same revision, one saves, and
 * the other is refused, reads the policy again and has to accept it before its next save goes
 * through.
 */
#include "features/settings/routing_editor/state/routing_editor_providers.h"

#include "core/state/provider_container.h"
#include "core/workspace/capability_routing_scope_provider.h"
#include "testing/coro/wait_for_task.h"
#include "testing/fake_node_agent/pump_until.h"
#include "testing/fake_services/fake_agent_channel.h"
#include "testing/fake_settings/demo_capability_routing.h"

#include <gtest/gtest.h>

namespace tolvane {
namespace {

namespace cap = brivanta::facade::capability;

// Two editors on the same policy: the second saves first, so the first one's revision is stale
// and the node agent refuses it.
TEST(RoutingEditorAgainstTheNodeAgent, AStaleSaveIsRefusedAndReviewedWithTheFreshPolicy)
{
    test::FakeNodeAgentServices services;
    test::DemoCapabilityRoutingService routing;
    test::FakeNodeAgentServer server;
    services.addTo(server);
    // Swapped in before the server starts, so both editors read and save the one policy that this
    // service holds.
    server.replaceService(&services.capabilityRouting, &routing);
    server.start();
    test::SettableChannelProvider channels;
    channels.channel = test::channelTo(server);

    const CapabilityRoutingScope scope{QStringLiteral("profile-1"), 1, QStringLiteral("personal"), 2};
    auto service = std::make_shared<const GrpcRoutingService>(channels);
    const auto overrides = [&] {
        return std::vector<Override>{capabilityRoutingScopeProvider.overrideWithValue(scope),
            routingServiceProvider.overrideWithValue(service)};
    };
    ProviderContainer first(overrides());
    ProviderContainer second(overrides());
    RoutingEditorController& stale = first.read(routingEditorProvider);
    RoutingEditorController& winner = second.read(routingEditorProvider);
    // Both loads have to finish before either save. An editor that loaded after the winner's save
    // would already hold revision 2, and its own save would not be stale.
    ASSERT_TRUE(test::pumpUntil([&] {
        return stale.state().phase == RoutingPhase::ready && winner.state().phase == RoutingPhase::ready;
    }));

    winner.selectMode(cap::ROUTING_MODE_LOCAL_ONLY);
    EXPECT_TRUE(testing::waitForTask(winner.save()));
    // An accepted save raises the revision by one: 2 here and 3 at the end. The refused save in
    // between adds nothing.
    EXPECT_EQ(winner.state().configuration->revision, 2);

    stale.selectMode(cap::ROUTING_MODE_AUTOMATIC);
    EXPECT_FALSE(testing::waitForTask(stale.save()));
    EXPECT_EQ(stale.state().phase, RoutingPhase::review);
    // In review the configuration is the policy just read again, while the mode is still the
    // user's own edit.
    EXPECT_EQ(stale.state().configuration->mode, cap::ROUTING_MODE_LOCAL_ONLY);
    EXPECT_EQ(stale.state().mode, cap::ROUTING_MODE_AUTOMATIC);
    EXPECT_EQ(stale.state().candidates.size(), 4);

    stale.acceptCurrent();
    // Accepting replaced the edit with the stored local-only mode, so automatic has to be chosen
    // again before there is a change to save.
    stale.selectMode(cap::ROUTING_MODE_AUTOMATIC);
    EXPECT_TRUE(testing::waitForTask(stale.save()));
    EXPECT_EQ(stale.state().configuration->revision, 3);
    test::drainCalls(server, channels.channel);
}

} // namespace
} // namespace tolvane
