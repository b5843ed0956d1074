// The fake node agent's MCP demo serves what the MCP screens need: an install from its market
// with the plan's token adds the server and records the attempt.

#include "features/mcp/data/mcp_feature_grpc_gateway.h"
#include "features/mcp/state/mcp_install_audits_notifier.h"
#include "features/mcp/state/mcp_market_notifier.h"
#include "features/mcp/state/mcp_servers_notifier.h"

#include "tests/features/llm/fake_agent_channel.h"
#include "testing/coro/wait_for_task.h"
#include "testing/fake_llm/demo_mcp.h"
#include "testing/fake_node_agent/fake_node_agent_server.h"

#include <gtest/gtest.h>

namespace tolvane::test {
namespace {

// Follows one install through three holders that share a gateway: the market prepares the plan,
// the servers holder installs it, and the audits holder then shows both the refused and the
// successful attempt.
TEST(McpDemoTest, InstallingTheMarketEntryWithItsTokenAddsTheServer)
{
    // Declared before the server so that it is destroyed after it, since the server is given the
    // demo's services.
    DemoMcp demo;
    FakeNodeAgentServer server;
    demo.addTo(server);
    server.start();
    tolvane::FakeAgentChannel channels;
    channels.connectTo(server);
    auto gateway = std::make_shared<MCPFeatureGrpcGateway>(channels);
    MCPServersNotifier servers(gateway, [] {});
    MCPMarketNotifier market(gateway);
    MCPInstallAuditsNotifier audits(gateway);

    testing::waitForTask(market.load(QString()));
    ASSERT_EQ(market.state().entries.size(), 2u);
    // Just the first entry carries an install manifest, so that is the one prepared below.
    EXPECT_TRUE(market.state().entries[0].hasInstallManifest());
    EXPECT_FALSE(market.state().entries[1].hasInstallManifest());
    const auto prepared = testing::waitForTask(market.prepareInstall(market.state().entries[0]));
    // std::get throws if the variant holds a failure, so the test must stop here first.
    ASSERT_FALSE(failureOf(prepared));
    const MCPServerInstallPlan plan = std::get<MCPServerInstallPlan>(prepared);
    ASSERT_EQ(plan.requiredSecrets.size(), 1u);
    EXPECT_TRUE(plan.requiredSecrets[0].required);

    // The key is present but its value is empty. For a required secret that is refused, and the
    // attempt still leaves an audit record.
    EXPECT_EQ(failureOf(testing::waitForTask(servers.installServer(plan, {{QStringLiteral("REPOHUB_TOKEN"), QString()}}))),
        MCPFeatureFailure::installServer);
    const auto installed =
        testing::waitForTask(servers.installServer(plan, {{QStringLiteral("REPOHUB_TOKEN"), QStringLiteral("tok_demo")}}));
    ASSERT_FALSE(failureOf(installed));
    EXPECT_EQ(servers.state().servers.size(), 3u);
    testing::waitForTask(audits.load());
    ASSERT_EQ(audits.state().records.size(), 2u);
    // The newest record comes first: index 0 is the successful install and index 1 the earlier one
    // with the empty token.
    EXPECT_EQ(audits.state().records[0].outcome, MCPInstallAuditOutcome::succeeded);
    EXPECT_EQ(audits.state().records[1].reason, MCPInstallAuditReason::secretInputInvalid);
}

} // namespace
} // namespace tolvane::test
