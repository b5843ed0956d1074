// The feature, skill, provider-model and connector services against the fake node agent: what
// reaches the node agent, which replies count, the deadlines, and the skill synchronisation stream.

#include "features/llm/data/connectors/connector_action_rules.h"
#include "features/llm/data/connectors/connector_browser_grpc_service.h"
#include "features/llm/data/features/feature_grpc_service.h"
#include "features/llm/data/common/llm_reply_error.h"
#include "features/llm/data/common/llm_request_error.h"
#include "features/llm/data/mcp/mcp_server_requests.h"
#include "features/llm/data/mcp/mcp_server_update.h"
#include "features/llm/data/providers/model_catalog_lists.h"
#include "features/llm/data/providers/provider_model_grpc_service.h"
#include "features/llm/data/skills/skill_grpc_service.h"
#include "features/llm/data/features/web_search_settings.h"

#include "tests/features/llm/fake_agent_channel.h"

#include "testing/coro/wait_for_task.h"
#include "testing/fake_llm/fake_feature_service.h"
#include "testing/fake_node_agent/fake_node_agent_server.h"
#include "testing/fake_node_agent/pump_until.h"

#include <gtest/gtest.h>

namespace tolvane {
namespace {

using testing::waitForTask;
using test::UnaryReply;

// Fixture that runs the real gRPC services against an in-process server. FeatureService has its
// own fake with a queue of typed replies and recorded requests. Skill, provider-model and
// connector calls have no fake here and are answered by the catch-all reply. Members are destroyed
// in reverse order, so the channels go first and the server goes before the features fake it was
// given.
class SettingsServicesTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        // The fake is added before the server starts because a gRPC server takes its services
        // while it is being built. The channels connect last, once there is a running server to
        // reach.
        server.addService(&features);
        server.start();
        channels.connectTo(server);
    }

    // Sets the answer for calls that no added fake handles. Only serialized bytes are stored, so
    // the server knows nothing of the message type and the caller must pick the one the tested
    // method parses. The answer stays in place for later calls until the next reply().
    template <class Message>
    void reply(const Message& message)
    {
        server.setCatchAllReply(grpc::Status::OK, message.SerializeAsString());
    }

    // The deadline of the last call, measured from now.
    std::chrono::seconds lastDeadline() const
    {
        // Takes one copy of the recorded calls, so the emptiness check and the reads below look at
        // the same list.
        const auto calls = server.calls();
        EXPECT_FALSE(calls.empty());
        // A call without a deadline, or no call at all, gives -1, which matches none of the
        // expected values and so fails the comparison instead of dereferencing nothing.
        if (calls.empty() || !calls.back().deadline)
            return std::chrono::seconds(-1);
        // duration_cast cuts towards zero, and some time has passed since the call was made.
        // Adding half a second first makes up for that: a 30 s deadline read 20 ms later is 29.98
        // + 0.5 = 30.48, which becomes 30. The result is right as long as less than half a second
        // has gone by.
        return std::chrono::duration_cast<std::chrono::seconds>(
            *calls.back().deadline - std::chrono::system_clock::now() + std::chrono::milliseconds(500));
    }

    test::FakeFeatureService features;
    test::FakeNodeAgentServer server;
    FakeAgentChannel channels;
};

// A stored stdio server that is enabled and has exactly one argument. The update test depends on
// both: it clears that argument and then turns the server off.
llm::MCPServer serverWithArgs()
{
    llm::MCPServer server;
    server.set_server_id("srv");
    server.set_name("Files");
    server.set_transport_type("stdio");
    server.set_endpoint("npx");
    server.add_args("-y");
    server.set_is_enabled(true);
    return server;
}

// Queued replies are taken in the order they were pushed, so the first add gets a server back and
// the second gets only the success flag.
TEST_F(SettingsServicesTest, AnAddedServerComesBackOrTheAddFails)
{
    McpServerRequestDraft draft;
    draft.name = QStringLiteral("Files");
    draft.transportType = QStringLiteral("stdio");
    // The keys are given out of order and one is padded, so the request shows both repairs: " a "
    // arrives as "a" and stands before "b".
    draft.env = McpKeyValues{{QStringLiteral("b"), QStringLiteral("2")}, {QStringLiteral(" a "), QStringLiteral("1")}};
    llm::AddMCPServerResponse added;
    added.set_success(true);
    *added.mutable_server() = serverWithArgs();
    features.addMCPServer.push(UnaryReply<llm::AddMCPServerResponse>::success(added));
    llm::AddMCPServerResponse empty;
    // Success without a server in the reply. The second add must throw on it, since the caller
    // would otherwise go on with a server that has no id.
    empty.set_success(true);
    features.addMCPServer.push(UnaryReply<llm::AddMCPServerResponse>::success(empty));

    FeatureGrpcService service(channels);
    EXPECT_EQ(waitForTask(service.addMCPServer(McpServerRequests::add(draft))).server().server_id(), "srv");
    const auto sent = features.addRequests();
    // These size checks are ASSERTs because the lines after them index into the list.
    ASSERT_EQ(sent.size(), 1u);
    ASSERT_EQ(sent[0].env_size(), 2);
    EXPECT_EQ(sent[0].env(0).key(), "a");
    EXPECT_EQ(sent[0].env(1).key(), "b");

    EXPECT_THROW(waitForTask(service.addMCPServer(McpServerRequests::add(draft))), CommonPublicFailure);
}

// The service compares the server in the reply with what the update asked for. A success flag on a
// reply that still shows the old state is an error.
TEST_F(SettingsServicesTest, AnUpdateCountsOnlyWhenTheReplyShowsIt)
{
    FeatureGrpcService service(channels);
    // The form equals the stored server except for its argument list, which is now empty. fromForm
    // turns that difference into an update, and the ASSERT guards the dereferences below.
    McpServerForm emptied{QStringLiteral("Files"), QStringLiteral("stdio"), QStringLiteral("npx"), {}, {}};
    const auto clear = McpServerUpdate::fromForm(serverWithArgs(), emptied);
    ASSERT_TRUE(clear);

    llm::UpdateMCPServerResponse ignored;
    // The reply claims success but still carries the "-y" argument, so the requested clearing did
    // not take place and the call throws.
    ignored.set_success(true);
    *ignored.mutable_server() = serverWithArgs();
    features.updateMCPServer.push(UnaryReply<llm::UpdateMCPServerResponse>::success(ignored));
    EXPECT_THROW(waitForTask(service.updateMCPServer(*clear)), LlmReplyError);

    auto cleared = ignored;
    cleared.mutable_server()->clear_args();
    features.updateMCPServer.push(UnaryReply<llm::UpdateMCPServerResponse>::success(cleared));
    EXPECT_NO_THROW(waitForTask(service.updateMCPServer(*clear)));

    // Starts from the cleared reply and changes only the switch, so the reply agrees with the
    // enable(..., false) request.
    auto off = cleared;
    off.mutable_server()->set_is_enabled(false);
    features.updateMCPServer.push(UnaryReply<llm::UpdateMCPServerResponse>::success(off));
    waitForTask(service.updateMCPServer(McpServerUpdate::enable(serverWithArgs(), false)));
    const auto sent = features.updateRequests();
    ASSERT_EQ(sent.size(), 3u);
    // Clearing needs a flag of its own: on the protobuf wire an empty repeated field looks the
    // same as one that was left out.
    EXPECT_TRUE(sent[1].should_clear_args());
    // Exactly the server id and the switch, false included.
    EXPECT_EQ(sent[2].SerializeAsString(), std::string("\x12\x03srv\x50\x00", 7));
}

// Each of the three bad requests is refused by an exception before a call is made. The check for
// an empty call list must therefore come before the valid removal further down.
TEST_F(SettingsServicesTest, RefusedRemovalsAndRerankerSavesNeverLeave)
{
    FeatureGrpcService service(channels);
    llm::RemoveMCPServerRequest shortDigest;
    shortDigest.set_server_id("srv");
    // One byte short of the 32 that the valid removal below carries, with a good server id, so
    // only the digest can be the cause.
    shortDigest.set_dependency_impact_digest(std::string(31, 'x'));
    EXPECT_THROW(waitForTask(service.removeMCPServer(shortDigest)), LlmRequestError);
    llm::RemoveMCPServerRequest blank;
    // The reverse case: the digest has its full length and the id is only spaces, which counts as
    // no id.
    blank.set_server_id("  ");
    blank.set_dependency_impact_digest(std::string(32, 'x'));
    EXPECT_THROW(waitForTask(service.removeMCPServer(blank)), LlmRequestError);

    llm::SetRerankerConfigRequest plugin;
    // Plugin mode with a provider but no model name is an incomplete choice and is refused.
    plugin.mutable_settings()->set_mode(llm::RAG_RERANKER_MODE_PLUGIN);
    plugin.mutable_settings()->set_provider_id("p");
    EXPECT_THROW(waitForTask(service.setRerankerConfig(plugin)), LlmRequestError);
    EXPECT_TRUE(server.calls().empty());

    llm::RemoveMCPServerResponse removed;
    removed.set_success(true);
    features.removeMCPServer.push(UnaryReply<llm::RemoveMCPServerResponse>::success(removed));
    // Reuses the 32-byte digest of the refused request and replaces only the id, which shows that
    // the blank id was what stopped it.
    auto full = blank;
    full.set_server_id("srv");
    EXPECT_NO_THROW(waitForTask(service.removeMCPServer(full)));
    EXPECT_EQ(server.calls().back().method, "/brivanta.facade.llm.FeatureService/RemoveMCPServer");
    EXPECT_EQ(lastDeadline(), std::chrono::seconds(30));
}

// Each reply here arrives with an OK gRPC status, yet all but the web search one lack what the
// caller needs and must end in an exception.
TEST_F(SettingsServicesTest, InstallsAndSettingsNeedTheirResult)
{
    FeatureGrpcService service(channels);
    llm::InstallMCPServerResponse refused;
    // The error sits inside the reply while the call itself succeeds, so the service has to look
    // into the message to find the refusal.
    refused.mutable_error()->set_code(brivanta::client::common::ERROR_CODE_NOT_FOUND);
    features.installMCPServer.push(UnaryReply<llm::InstallMCPServerResponse>::success(refused));
    llm::MCPServerInstallPlan plan;
    plan.set_market_id("m1");
    plan.set_plan_digest("d");
    EXPECT_THROW(waitForTask(service.installMCPServer(McpServerRequests::install(plan, {}))), CommonPublicFailure);
    // The refusal came from the reply, so the request did go out. It carries the plan's digest and
    // the user's approval, both filled in by McpServerRequests::install.
    ASSERT_EQ(features.installRequests().size(), 1u);
    EXPECT_TRUE(features.installRequests()[0].user_approved());
    EXPECT_EQ(features.installRequests()[0].plan_digest(), "d");

    llm::SetWebSearchConfigResponse stored;
    stored.set_success(true);
    stored.mutable_settings()->set_has_api_key(true);
    features.setWebSearchConfig.push(UnaryReply<llm::SetWebSearchConfigResponse>::success(stored));
    llm::WebSearchSettings settings;
    settings.set_provider(llm::WEB_SEARCH_PROVIDER_BRAVE);
    // The flag says that a key is already stored. It belongs to what the node agent reports, so
    // the save below must drop it from the outgoing settings.
    settings.set_has_api_key(true);
    const auto saved = waitForTask(service.setWebSearchConfig(WebSearchSettings::save(settings, std::string(""))));
    EXPECT_TRUE(saved.settings().has_api_key());
    const auto sent = features.webSearchRequests();
    ASSERT_EQ(sent.size(), 1u);
    // The two accessors look alike but differ. On the request, has_api_key() tells whether the
    // api_key field is present; on the settings it is the value of a bool field named has_api_key.
    EXPECT_FALSE(sent[0].has_api_key());
    EXPECT_FALSE(sent[0].settings().has_api_key());

    llm::GetRerankerConfigResponse noSettings;
    noSettings.set_success(true);
    features.getRerankerConfig.push(UnaryReply<llm::GetRerankerConfigResponse>::success(noSettings));
    EXPECT_THROW(waitForTask(service.getRerankerConfig({})), CommonPublicFailure);

    llm::PrepareMCPServerUpgradeResponse noTarget;
    noTarget.set_success(true);
    // A success flag and a plan with a session id are still not enough for an upgrade plan to be
    // accepted.
    noTarget.mutable_plan()->set_session_id("s");
    features.prepareMCPServerUpgrade.push(UnaryReply<llm::PrepareMCPServerUpgradeResponse>::success(noTarget));
    EXPECT_THROW(waitForTask(service.prepareMCPServerUpgrade({})), CommonPublicFailure);
}

// The service compares replies with the request that asked for them and refuses incomplete plans.
// The replies are changed one step at a time from an accepted one where possible, so each refusal
// has a single cause.
TEST_F(SettingsServicesTest, SkillRepliesAreCheckedBeforeUse)
{
    SkillGrpcService skills(channels);
    // An empty inspection request is answered locally with an empty result, without a call and
    // without an exception, unlike the blank server id below, which throws.
    EXPECT_TRUE(waitForTask(skills.inspectSkillDependencies({})).inspections().empty());
    llm::AnalyzeMCPServerRemovalRequest blank;
    blank.set_server_id(" ");
    EXPECT_THROW(waitForTask(skills.analyzeMCPServerRemoval(blank)), LlmRequestError);
    EXPECT_TRUE(server.calls().empty()) << "nothing to inspect and a blank server are never sent";

    llm::AnalyzeMCPServerRemovalRequest ask;
    ask.set_server_id("srv");
    llm::AnalyzeMCPServerRemovalResponse other;
    other.set_success(true);
    // The plan is for "srv2" while "srv" was asked about. Taking it would show the user the impact
    // of removing a different server.
    other.mutable_plan()->set_server_id("srv2");
    other.mutable_plan()->set_impact_digest(std::string(32, 'x'));
    reply(other);
    EXPECT_THROW(waitForTask(skills.analyzeMCPServerRemoval(ask)), CommonPublicFailure);
    auto own = other;
    own.mutable_plan()->set_server_id("srv");
    reply(own);
    EXPECT_EQ(waitForTask(skills.analyzeMCPServerRemoval(ask)).plan().server_id(), "srv");

    llm::PrepareSkillDependencyInstallResponse unspecified;
    unspecified.set_success(true);
    unspecified.mutable_plan()->set_dependency_digest(std::string(32, 'x'));
    // Calling the mutable accessor is enough to mark the sub-message as present, even though
    // nothing is set in it. Only the plan's kind is then left unset.
    unspecified.mutable_plan()->mutable_mcp_server_plan();
    reply(unspecified);
    // A try block instead of EXPECT_THROW, because the message text is checked too. ADD_FAILURE
    // covers the case where nothing is thrown.
    try {
        waitForTask(skills.prepareSkillDependencyInstall({}));
        ADD_FAILURE() << "an unspecified plan was taken";
    } catch (const LlmReplyError& error) {
        EXPECT_STREQ(error.what(), "Invalid Skill dependency install plan");
    }
    auto withoutServerPlan = unspecified;
    withoutServerPlan.mutable_plan()->clear_mcp_server_plan();
    reply(withoutServerPlan);
    EXPECT_THROW(waitForTask(skills.prepareSkillDependencyInstall({})), CommonPublicFailure);

    auto incomplete = own;
    // The same plan was accepted above, so this added impact is the only reason for the refusal.
    // It names its skill, dependency and binding kind but no tool.
    auto* impact = incomplete.mutable_plan()->add_impacts();
    impact->set_skill_id("skill");
    impact->set_skill_title("技能");
    impact->set_dependency_id("dep");
    impact->set_binding_kind(llm::SKILL_MCP_DEPENDENCY_BINDING_KIND_DIRECT_SERVER);
    reply(incomplete);
    try {
        waitForTask(skills.analyzeMCPServerRemoval(ask));
        ADD_FAILURE() << "an impact without its tool was taken";
    } catch (const LlmReplyError& error) {
        EXPECT_STREQ(error.what(), "MCP removal impact is incomplete");
    }

    llm::ListSkillsResponse listed;
    listed.set_success(true);
    auto* skill = listed.add_skills();
    // The first dependency has an id but no requirement and is dropped from the list. The second
    // has a requirement but no id and stays, so the requirement decides.
    skill->add_dependencies()->set_dependency_id("none");
    skill->add_dependencies()->mutable_secret()->set_key("TOKEN");
    reply(listed);
    EXPECT_EQ(waitForTask(skills.listSkills({})).skills(0).dependencies_size(), 1);

    // Synchronisation is read by its status alone.
    llm::SyncSkillRepoResponse done;
    // A false success flag together with DONE still returns the reply, count included, instead of
    // throwing.
    done.set_success(false);
    done.set_status(llm::SYNC_STATUS_DONE);
    done.set_skill_count(4);
    reply(done);
    const auto synced = waitForTask(skills.syncSkillRepo({}));
    EXPECT_EQ(synced.status(), llm::SYNC_STATUS_DONE);
    EXPECT_EQ(synced.skill_count(), 4);
}

TEST_F(SettingsServicesTest, SyncStatusIsWatchedForFiveMinutesAndReadAsKnownStatuses)
{
    llm::SyncStatusEvent event;
    // Protobuf keeps enum numbers it has no name for, so an unknown status can reach the client.
    // The service turns 31 into IDLE before the handler sees it.
    event.set_status(static_cast<llm::SyncStatus>(31));
    event.set_skill_count(2);
    // The catch-all also answers a streaming call: its bytes arrive as one event, followed by an
    // OK end.
    reply(event);
    SkillGrpcService skills(channels);
    // The handlers write to these locals by reference, so they are declared before the watch and
    // outlive it.
    std::vector<llm::SyncStatus> statuses;
    bool finished = false;
    StreamHandlers<llm::SyncStatusEvent> handlers;
    handlers.onMessage = [&](const llm::SyncStatusEvent& e) { statuses.push_back(e.status()); };
    handlers.onFinished = [&](const CallStatus& end) { finished = end.ok(); };
    auto watch = skills.watchSyncStatus({}, std::move(handlers));
    // The handlers run while events are pumped. The statuses are compared only after the stream
    // has ended, when no further event can arrive.
    ASSERT_TRUE(test::pumpUntil([&] { return finished; }));
    EXPECT_EQ(statuses, std::vector<llm::SyncStatus>{llm::SYNC_STATUS_IDLE});
    EXPECT_EQ(server.calls().back().method, "/brivanta.facade.llm.SkillService/WatchSyncStatus");
    EXPECT_EQ(lastDeadline(), std::chrono::seconds(300));

    // Without a node agent: an empty stream.
    FakeAgentChannel offline;
    SkillGrpcService unconnected(offline);
    bool ended = false;
    StreamHandlers<llm::SyncStatusEvent> offlineHandlers;
    offlineHandlers.onMessage = [&](const llm::SyncStatusEvent&) { ADD_FAILURE() << "an event without a stream"; };
    offlineHandlers.onFinished = [&](const CallStatus& end) { ended = end.ok(); };
    // There is no call to hand back, so the result is null, yet onFinished must still report an OK
    // end. A caller waiting for the end would otherwise wait for ever.
    EXPECT_EQ(unconnected.watchSyncStatus({}, std::move(offlineHandlers)), nullptr);
    EXPECT_TRUE(test::pumpUntil([&] { return ended; }));
}

// Listing and refreshing treat the success flag differently: a listing with success false is
// refused, while a failed refresh is returned so that its outcome can be read.
TEST_F(SettingsServicesTest, CataloguesAreReadByTheirOwnRules)
{
    ProviderModelGrpcService providers(channels);
    llm::ListProviderModelCatalogResponse listed;
    listed.set_success(true);
    reply(listed);
    // The flag is set but there is no snapshot, which is an unusable reply rather than an empty
    // catalogue.
    EXPECT_THROW(waitForTask(providers.listProviderModelCatalog(ModelLists::listCatalog("p"))), LlmReplyError);

    listed.mutable_snapshot()->add_models()->set_model_id("m1");
    reply(listed);
    EXPECT_EQ(waitForTask(providers.listProviderModelCatalog(ModelLists::listCatalog("p"))).snapshot().models_size(), 1);

    auto refusedList = listed;
    refusedList.set_success(false);
    reply(refusedList);
    EXPECT_THROW(waitForTask(providers.listProviderModelCatalog(ModelLists::listCatalog("p"))), CommonPublicFailure);

    auto badId = listed;
    // Adds a second model with the id "m1", so the fault is the duplicate and not the form of the
    // id.
    badId.mutable_snapshot()->add_models()->set_model_id("m1");
    reply(badId);
    EXPECT_THROW(waitForTask(providers.listProviderModelCatalog(ModelLists::listCatalog("p"))), LlmReplyError);

    llm::RefreshProviderModelCatalogResponse failedFetch;
    // The reply is returned despite the false flag, because the outcome and the issue code in the
    // snapshot say what went wrong.
    failedFetch.set_success(false);
    failedFetch.set_outcome(llm::PROVIDER_MODEL_CATALOG_REFRESH_OUTCOME_FAILED);
    failedFetch.mutable_snapshot()->set_issue_code(llm::PROVIDER_MODEL_CATALOG_ISSUE_CODE_TIMEOUT);
    reply(failedFetch);
    const auto refreshed = waitForTask(providers.refreshProviderModelCatalog(ModelLists::refreshCatalog("p", true)));
    EXPECT_EQ(refreshed.outcome(), llm::PROVIDER_MODEL_CATALOG_REFRESH_OUTCOME_FAILED);

    // A failed refresh does not excuse a bad snapshot: the leading space in the model id makes the
    // whole reply unusable.
    failedFetch.mutable_snapshot()->add_models()->set_model_id(" padded");
    reply(failedFetch);
    EXPECT_THROW(waitForTask(providers.refreshProviderModelCatalog(ModelLists::refreshCatalog("p", true))),
        LlmReplyError);
}

TEST_F(SettingsServicesTest, ConnectorListingsWaitFifteenSecondsAndActionsComeBack)
{
    ConnectorBrowserGrpcService connectors(channels);
    llm::ListConnectorActionsResponse actions;
    actions.set_success(true);
    reply(actions);
    waitForTask(connectors.listConnectorActions(ConnectorActionRules::listActions("run")));
    EXPECT_EQ(lastDeadline(), std::chrono::seconds(15));
    // Answered by the same catch-all bytes as the listing before it. They hold only the success
    // flag, which is enough for this reply as well.
    waitForTask(connectors.listConnectorCapabilities({}));
    EXPECT_EQ(lastDeadline(), std::chrono::seconds(15));

    ConnectorRequestIds ids;
    const auto action = ConnectorActionRules::actionOfApproval("a", "sha", "ap");
    llm::ConnectorActionResponse started;
    started.set_success(true);
    reply(started);
    // The reply reports success but holds no action, so it is refused. The call was still made,
    // which is why its deadline can be read next: 30 s against 15 s for the listings.
    EXPECT_THROW(waitForTask(connectors.startConnectorAction(ConnectorActionRules::start(action, "ap", ids))),
        CommonPublicFailure);
    EXPECT_EQ(lastDeadline(), std::chrono::seconds(30));
    *started.mutable_action() = action;
    // Start and cancel are both answered with this message type, so the reply that start refused
    // serves for cancel once the action has been added.
    reply(started);
    EXPECT_EQ(waitForTask(connectors.cancelConnectorAction(ConnectorActionRules::cancel(action, ids))).action().action_id(),
        "a");
}

} // namespace
} // namespace tolvane
