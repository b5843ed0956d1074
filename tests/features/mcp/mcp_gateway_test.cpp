// The gateway and the MCP holders against the fake node agent: what reaches the wire, what comes
// back, and the failure kind of every operation.

#include "features/mcp/state/mcp_install_audits_notifier.h"
#include "features/mcp/state/mcp_market_notifier.h"
#include "features/mcp/state/mcp_servers_notifier.h"
#include "features/mcp/state/mcp_tools_notifier.h"

#include "features/llm/data/common/llm_request_error.h"
#include "features/mcp/data/mcp_market_conversion.h"

#include "core/utils/app_errors.h"

#include "tests/features/mcp/mcp_fixture.h"

namespace tolvane::test {
namespace {

class McpGatewayTest : public McpTest {};

// The arguments are checked before the channel is looked up. That is why a gateway without a
// connection gives the same error as a connected one.
TEST_F(McpGatewayTest, RemovalWithoutAServerOrAFullDigestIsRefusedBeforeAnythingElse)
{
    // Never connected to a server, so a call that gets past the argument checks fails for want of
    // a service.
    tolvane::FakeAgentChannel offline;
    MCPFeatureGrpcGateway unconnected{offline};
    struct Case {
        const char* name;
        QString serverId;
        int digestSize;
        const char* error;
    };
    // 31 and 33 lie on either side of the 32 bytes required, so a check in one direction alone
    // would fail a case. The blank id comes with a full digest, which leaves the id as its one
    // fault.
    const std::vector<Case> cases = {
        {"blank id", QStringLiteral("   "), 32, "serverId must not be empty: \"   \""},
        {"31 bytes", QStringLiteral("s1"), 31, "dependencyImpactDigest must contain a SHA-256 digest: 31"},
        {"33 bytes", QStringLiteral("s1"), 33, "dependencyImpactDigest must contain a SHA-256 digest: 33"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        for (MCPFeatureGateway* target : {static_cast<MCPFeatureGateway*>(&gateway), static_cast<MCPFeatureGateway*>(&unconnected)}) {
            try {
                wait(target->removeMCPServer(c.serverId, QByteArray(c.digestSize, 'd'), false));
                // The call is expected to throw, so the failure on the next line is reached just
                // when it did not.
                ADD_FAILURE() << "sent";
            } catch (const LlmRequestError& error) {
                EXPECT_STREQ(error.what(), c.error);
            }
        }
    }
    // Covers the connected gateway: its three refusals left nothing on the wire.
    EXPECT_TRUE(mcp.removeMCPServer.requests().empty());

    try {
        // Listing has no arguments to refuse, so here the missing connection itself is reported,
        // and with another exception type than a bad argument.
        wait(unconnected.listMCPServers());
        ADD_FAILURE() << "listed without a channel";
    } catch (const StateError& error) {
        EXPECT_EQ(error.message(), QStringLiteral("gRPC service unavailable"));
    }
}

TEST_F(McpGatewayTest, RemovalSendsTheDigestByteForByteAndTheIdUntrimmed)
{
    mcp.removeMCPServer.push(ok<llm::RemoveMCPServerResponse>());
    // One 0xff byte followed by 31 zeros. Reading it as a C string would cut it after the first
    // byte, and treating it as UTF-8 text would change that byte.
    QByteArray digest(32, '\0');
    digest[0] = '\xff';
    wait(gateway.removeMCPServer(QStringLiteral(" s1"), digest, true));
    const auto sent = mcp.removeMCPServer.requests();
    ASSERT_EQ(sent.size(), 1u);
    // A blank id is refused, yet the spaces around a real one are kept: " s1" arrives as it was
    // given.
    EXPECT_EQ(sent[0].server_id(), " s1");
    // The length has to be given, since the string would otherwise end at the first zero byte.
    EXPECT_EQ(sent[0].dependency_impact_digest(), std::string(digest.constData(), 32));
    EXPECT_TRUE(sent[0].user_confirmed_dependency_impacts());
}

// An empty list and no list mean different things. Empty sets the clear flag and sends no
// arguments, no value sends neither flag nor arguments, and two arguments are sent as two without
// the flag.
TEST_F(McpGatewayTest, EmptiedArgumentsAreClearedAndUntouchedOnesLeftAlone)
{
    const struct {
        const char* name;
        std::optional<QStringList> args;
        bool clears;
        int sent;
    } cases[] = {
        {"emptied", QStringList{}, true, 0},
        {"untouched", std::nullopt, false, 0},
        {"replaced", QStringList{QStringLiteral("--port"), QStringLiteral("3001")}, false, 2},
    };
    for (const auto& c : cases) {
        llm::UpdateMCPServerResponse reply;
        *reply.mutable_server() = serverMessage("s1", "files", 0);
        // The scripted server has two arguments by default. After emptying, the gateway takes a
        // reply that still has arguments as a failed save, so they are removed here.
        if (c.args && c.args->isEmpty())
            reply.mutable_server()->clear_args();
        mcp.updateMCPServer.push(ok(reply));
        wait(gateway.updateMCPServer(MCPServerChange{.serverId = QStringLiteral("s1"), .args = c.args}));
        // The fake keeps the requests of the earlier rounds too, so the one just sent is the last.
        const llm::UpdateMCPServerRequest sent = mcp.updateMCPServer.requests().back();
        EXPECT_EQ(sent.should_clear_args(), c.clears) << c.name;
        EXPECT_EQ(sent.args_size(), c.sent) << c.name;
    }
}

// The reply says success but its server still has "-y" and "@demo/files". The gateway compares
// this with the emptied list it sent and throws.
TEST_F(McpGatewayTest, ArgumentsStillStoredAfterEmptyingAreNoSave)
{
    llm::UpdateMCPServerResponse reply;
    *reply.mutable_server() = serverMessage("s1", "files", 0);
    mcp.updateMCPServer.push(ok(reply));
    EXPECT_ANY_THROW(wait(gateway.updateMCPServer(MCPServerChange{.serverId = QStringLiteral("s1"), .args = QStringList{}})));
}

TEST_F(McpGatewayTest, AddSendsOnlyWhatWasGivenWithSortedKeys)
{
    llm::AddMCPServerResponse reply;
    *reply.mutable_server() = serverMessage("s9", "files", 0);
    mcp.addMCPServer.push(ok(reply));
    // Keys are trimmed and then sorted, values stay as they are: {b: "2", "a ": " 1"} goes out as
    // a = " 1" first, then b.
    const MCPServer added = wait(gateway.addMCPServer(MCPServerDraft{.name = QStringLiteral("files"),
        .transportType = QStringLiteral("stdio"),
        .env = std::vector<MCPConfigValue>{{QStringLiteral("b"), QStringLiteral("2")}, {QStringLiteral("a "), QStringLiteral(" 1")}}}));
    EXPECT_EQ(added.serverId, QStringLiteral("s9"));
    const auto sent = mcp.addMCPServer.requests();
    ASSERT_EQ(sent.size(), 1u);
    // Fields the draft leaves out arrive as empty and are not filled with defaults.
    EXPECT_EQ(sent[0].endpoint(), "");
    EXPECT_EQ(sent[0].args_size(), 0);
    EXPECT_EQ(sent[0].headers_size(), 0);
    ASSERT_EQ(sent[0].env_size(), 2);
    EXPECT_EQ(sent[0].env(0).key(), "a");
    EXPECT_EQ(sent[0].env(0).value(), " 1");

    try {
        // A key of one space is empty once trimmed. The whole draft is refused before sending, so
        // the request count below stays at 1.
        wait(gateway.addMCPServer(MCPServerDraft{.name = QStringLiteral("x"), .transportType = QStringLiteral("stdio"),
            .headers = std::vector<MCPConfigValue>{{QStringLiteral(" "), QStringLiteral("v")}}}));
        ADD_FAILURE() << "sent";
    } catch (const LlmRequestError& error) {
        EXPECT_STREQ(error.what(), "MCP configuration contains an invalid key");
    }
    EXPECT_EQ(mcp.addMCPServer.requests().size(), 1u);
}

// The request is put together from two levels: the session and the upgrade digest come from the
// upgrade plan, the market id and system from the target plan inside it.
TEST_F(McpGatewayTest, UpgradeNamesTheTargetPlansEntryAndCancellingAFinishedOneIsNoFailure)
{
    llm::MCPServerUpgradePlan message;
    message.set_session_id("up-1");
    message.set_server_id("s1");
    // Differs from the digest of the target plan, so sending the wrong one of the two would be
    // noticed.
    message.set_upgrade_digest(std::string(32, 'u'));
    *message.mutable_target_plan() = planMessage();
    llm::UpgradeMCPServerResponse upgraded;
    upgraded.set_tools_discovered(4);
    *upgraded.mutable_server() = serverMessage("s1", "repohub", 4);
    mcp.upgradeMCPServer.push(ok(upgraded));
    // The optional secret is given with an empty value, and the upgrade is still sent.
    const MCPInstallResult result = wait(gateway.upgradeMCPServer(upgradePlanFromProto(message),
        {{QStringLiteral("REPOHUB_TOKEN"), QStringLiteral("tok")}, {QStringLiteral("REPOHUB_ORG"), QString()}}));
    EXPECT_EQ(result.toolsDiscovered, 4);
    const auto sent = mcp.upgradeMCPServer.requests();
    ASSERT_EQ(sent.size(), 1u);
    EXPECT_EQ(sent[0].market_id(), "market-repohub");
    EXPECT_EQ(sent[0].target_os(), "linux");
    EXPECT_EQ(sent[0].session_id(), "up-1");
    EXPECT_EQ(sent[0].upgrade_digest(), std::string(32, 'u'));
    EXPECT_TRUE(sent[0].user_approved());

    llm::CancelMCPServerUpgradeResponse ended;
    // The reply is successful but says that no cancellation was requested. The gateway returns
    // this as false and does not throw.
    ended.set_cancellation_requested(false);
    mcp.cancelMCPServerUpgrade.push(ok(ended));
    EXPECT_FALSE(wait(gateway.cancelMCPServerUpgrade(QStringLiteral("up-1"))));
}

TEST_F(McpGatewayTest, ARefusalWithoutAnErrorRecordStillFails)
{
    // The call goes through and only the flag in the reply says no. Without a check of that flag
    // the result would look like an empty list, which the second, successful reply gives rightly.
    mcp.listMCPTools.push(refused<llm::ListMCPToolsResponse>());
    EXPECT_ANY_THROW(wait(gateway.listMCPTools()));
    mcp.listMCPTools.push(ok<llm::ListMCPToolsResponse>());
    EXPECT_TRUE(wait(gateway.listMCPTools()).empty());
}

// Runs the operations with no reply scripted and checks that each comes back with its own kind,
// not a shared or neighbouring one.
TEST_F(McpGatewayTest, EveryOperationReportsItsOwnFailureKind)
{
    auto& servers = container.read(mcpServersProvider);
    auto& tools = container.read(mcpToolsProvider);
    auto& market = container.read(mcpMarketProvider);
    auto& audits = container.read(mcpInstallAuditsProvider);
    const MCPServerInstallPlan plan = installPlanFromProto(planMessage());
    struct Case {
        MCPFeatureFailure kind;
        // Brings three ways of reporting to one form: loads leave the failure in the holder's
        // state, some operations return it, and others return a variant that failureOf() reads.
        // The lambdas capture locals by reference, so they must run inside this test.
        std::function<std::optional<MCPFeatureFailure>()> run;
    };
    // Nothing is scripted: every call the fake receives is refused as unimplemented.
    const std::vector<Case> cases = {
        {MCPFeatureFailure::loadServers, [&] { wait(servers.load()); return servers.state().failure; }},
        {MCPFeatureFailure::addServer,
            [&] { return wait(servers.addServer({.name = QStringLiteral("x"), .transportType = QStringLiteral("sse")})); }},
        {MCPFeatureFailure::updateServer,
            [&] { return wait(servers.updateServer({.serverId = QStringLiteral("s1"), .isEnabled = false})); }},
        {MCPFeatureFailure::removeServer,
            [&] { return wait(servers.removeServer(QStringLiteral("s1"), QByteArray(32, 'd'), false)); }},
        {MCPFeatureFailure::refreshTools, [&] { return failureOf(wait(servers.refreshTools(QStringLiteral("s1")))); }},
        {MCPFeatureFailure::installServer, [&] { return failureOf(wait(servers.installServer(plan, {}))); }},
        {MCPFeatureFailure::upgradeServer, [&] { return failureOf(wait(servers.upgradeServer({}, {}))); }},
        {MCPFeatureFailure::loadTools, [&] { wait(tools.load()); return tools.state().failure; }},
        {MCPFeatureFailure::updateTool, [&] { return wait(tools.setToolEnabled(QStringLiteral("t1"), false)); }},
        {MCPFeatureFailure::loadMarket, [&] { wait(market.load(QString())); return market.state().failure; }},
        {MCPFeatureFailure::prepareInstall, [&] { return failureOf(wait(market.prepareInstall({}))); }},
        {MCPFeatureFailure::prepareUpgrade, [&] { return failureOf(wait(market.prepareUpgrade({}, QStringLiteral("s1")))); }},
        {MCPFeatureFailure::loadInstallAudits, [&] { wait(audits.load()); return audits.state().failure; }},
    };
    for (const Case& c : cases) {
        // Names the kind in the output, since all cases fail on the same line.
        SCOPED_TRACE(toString(c.kind).toStdString());
        EXPECT_EQ(c.run(), c.kind);
    }
    // Cancelling has no case in the table because its failure comes back as plain false.
    EXPECT_FALSE(wait(servers.cancelUpgrade(QStringLiteral("up-1"))));
    // None of the failed operations may announce a change, as the capabilities are still the same.
    EXPECT_EQ(capabilityChanges, 0);
}

TEST_F(McpGatewayTest, AFailedLoadKeepsTheListAndAToolSwitchAnnouncesACapabilityChange)
{
    llm::ListMCPToolsResponse listed;
    for (const char* id : {"t1", "t2"}) {
        auto* tool = listed.add_tools();
        tool->set_tool_id(id);
        tool->set_is_enabled(true);
    }
    // A single reply is queued. The first load uses it up, so the second load further down is
    // refused.
    mcp.listMCPTools.push(ok(listed));
    auto& tools = container.read(mcpToolsProvider);
    wait(tools.load());
    ASSERT_EQ(tools.state().tools.size(), 2u);

    mcp.setMCPToolEnabled.push(ok<llm::SetMCPToolEnabledResponse>());
    EXPECT_EQ(wait(tools.setToolEnabled(QStringLiteral("t2"), false)), std::nullopt);
    // Just the tool with the given id changes; its neighbour keeps its state.
    EXPECT_TRUE(tools.state().tools[0].isEnabled);
    EXPECT_FALSE(tools.state().tools[1].isEnabled);
    // One change for the switch and none for the load before it.
    EXPECT_EQ(capabilityChanges, 1);

    wait(tools.load());
    // The failure is set next to the list and does not replace it, so both tools are still there.
    EXPECT_EQ(tools.state().failure, MCPFeatureFailure::loadTools);
    EXPECT_EQ(tools.state().tools.size(), 2u);
}

TEST_F(McpGatewayTest, AMarketWithAFailedSynchronisationShowsItsEntriesAndReportsIt)
{
    llm::ListMCPMarketEntriesResponse listed;
    listed.add_entries()->set_market_id("m1");
    // The total is taken from the reply and not counted from the entries: one entry arrives and
    // the total is 7.
    listed.set_total(7);
    // An error text inside a successful reply. The entries are used all the same, and the failure
    // reads syncMarket, not loadMarket, which is kept for a listing that did not arrive.
    listed.set_last_error("source unreachable");
    mcp.listMCPMarketEntries.push(ok(listed));
    auto& market = container.read(mcpMarketProvider);
    wait(market.load(QString()));
    EXPECT_EQ(market.state().entries.size(), 1u);
    EXPECT_EQ(market.state().total, 7);
    EXPECT_EQ(market.state().failure, MCPFeatureFailure::syncMarket);
    const auto sent = mcp.listMCPMarketEntries.requests();
    ASSERT_EQ(sent.size(), 1u);
    // The holder asks for one page of 100 from the start.
    EXPECT_EQ(sent[0].limit(), 100);
    EXPECT_EQ(sent[0].offset(), 0);
    EXPECT_TRUE(sent[0].target_os().empty());
}

TEST_F(McpGatewayTest, AFailedMarketLoadKeepsTheEarlierEntriesUnderTheNewKeyword)
{
    llm::ListMCPMarketEntriesResponse listed;
    // Fills the page of 100 while the total says 250, so the two numbers cannot be mixed up in the
    // checks.
    for (int i = 0; i < 100; ++i)
        listed.add_entries()->set_market_id("m" + std::to_string(i));
    listed.set_total(250);
    listed.set_target_os("linux");
    mcp.listMCPMarketEntries.push(ok(listed));
    auto& market = container.read(mcpMarketProvider);
    wait(market.load());
    ASSERT_EQ(market.state().entries.size(), 100u);
    EXPECT_EQ(market.state().total, 250);
    EXPECT_EQ(market.state().failure, std::nullopt);

    // Nothing more is scripted: the next listing is refused.
    wait(market.load(QStringLiteral("repo")));
    EXPECT_FALSE(market.state().isLoading);
    EXPECT_EQ(market.state().failure, MCPFeatureFailure::loadMarket);
    // The keyword is the one part that moves on after a failed load. Entries, total and system
    // still come from the last successful reply, so they belong to the earlier keyword.
    EXPECT_EQ(market.state().keyword, QStringLiteral("repo"));
    EXPECT_EQ(market.state().entries.size(), 100u);
    EXPECT_EQ(market.state().total, 250);
    EXPECT_EQ(market.state().targetOs, QStringLiteral("linux"));
    const auto sent = mcp.listMCPMarketEntries.requests();
    ASSERT_EQ(sent.size(), 2u);
    EXPECT_EQ(sent[0].keyword(), "");
    EXPECT_EQ(sent[1].keyword(), "repo");

    // The next load clears the failure while it runs.
    auto gate = std::make_shared<ReplyGate>();
    mcp.listMCPMarketEntries.push(UnaryReply<llm::ListMCPMarketEntriesResponse>::success(listed, gate));
    // A QCoro task starts running when it is called and returns at its first suspension. The
    // loading flag is therefore set before the task is waited for.
    QCoro::Task<void> loading = market.load();
    EXPECT_TRUE(market.state().isLoading);
    EXPECT_EQ(market.state().failure, std::nullopt);
    // Has to come before the wait, which would otherwise wait for a reply that is still held back.
    gate->open();
    wait(std::move(loading));
    EXPECT_FALSE(market.state().isLoading);
}

TEST_F(McpGatewayTest, APlanIsPreparedForTheEntrysSystemOnlyWhenItNamesOne)
{
    llm::PrepareMCPServerInstallResponse prepared;
    *prepared.mutable_plan() = planMessage();
    // One reply for each of the two plans prepared below, since a pushed reply is used once.
    mcp.prepareMCPServerInstall.push(ok(prepared));
    mcp.prepareMCPServerInstall.push(ok(prepared));
    auto& market = container.read(mcpMarketProvider);
    MCPMarketEntry entry;
    entry.marketId = QStringLiteral("market-repohub");
    // Preparing a plan hands the result to the caller and leaves the market's state as it was,
    // which the comparison further down checks as a whole.
    const MCPMarketState before = market.state();
    EXPECT_EQ(failureOf(wait(market.prepareInstall(entry))), std::nullopt);
    entry.targetOs = QStringLiteral("darwin");
    EXPECT_EQ(failureOf(wait(market.prepareInstall(entry))), std::nullopt);
    EXPECT_EQ(market.state(), before);
    const auto sent = mcp.prepareMCPServerInstall.requests();
    ASSERT_EQ(sent.size(), 2u);
    // The first entry names no system, so none is sent. The second names "darwin", and that is
    // sent unchanged.
    EXPECT_TRUE(sent[0].target_os().empty());
    EXPECT_EQ(sent[1].target_os(), "darwin");
}

TEST_F(McpGatewayTest, TheAuditsHoldTheFirstTenAndAFailedLoadKeepsThem)
{
    auto& audits = container.read(mcpInstallAuditsProvider);
    // Nothing is scripted yet, so the very first load fails: no records, a failure, and the
    // loading flag back to false.
    wait(audits.load());
    EXPECT_FALSE(audits.state().isLoading);
    EXPECT_TRUE(audits.state().records.empty());
    EXPECT_EQ(audits.state().failure, MCPFeatureFailure::loadInstallAudits);

    llm::ListMCPInstallAuditsResponse listed;
    listed.add_records()->set_audit_id("a1");
    // One record with a total of 42, so a total counted from the records would be noticed.
    listed.set_total(42);
    mcp.listMCPInstallAudits.push(ok(listed));
    wait(audits.load());
    // A successful load clears the failure left by the one before it.
    EXPECT_EQ(audits.state().failure, std::nullopt);
    // The queue is empty again, so this load fails and must leave the record and the total alone.
    wait(audits.load());
    EXPECT_EQ(audits.state().failure, MCPFeatureFailure::loadInstallAudits);
    ASSERT_EQ(audits.state().records.size(), 1u);
    EXPECT_EQ(audits.state().total, 42);
    const auto sent = mcp.listMCPInstallAudits.requests();
    // Refused loads reach the fake as well and are counted. Index 1 is the successful one in the
    // middle.
    ASSERT_EQ(sent.size(), 3u);
    EXPECT_EQ(sent[1].limit(), 10);
    EXPECT_EQ(sent[1].offset(), 0);
}

} // namespace
} // namespace tolvane::test
