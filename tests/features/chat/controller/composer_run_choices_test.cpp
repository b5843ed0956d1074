// A turn sent from the chat page's conversation against the fake node agent: its StartRun carries
// the project's tools, skills and active goal and the composer's effort, mode and web search, as
// they stand when the turn is sent, also from a message list built again after a reload.

#include "features/chat/controller/composer_run_choices.h"

#include "features/chat/engine/llm_gateway_providers.h"
#include "features/chat/engine/llm_grpc_service.h"
#include "features/chat/state/llm_message_list_backend.h"
#include "features/chat/state/message_list_notifier.h"
#include "features/chat/state/message_list_providers.h"
#include "features/model_providers/data/provider_list_providers.h"
#include "features/mcp/state/web_search_config_notifier.h"
#include "features/mcp/data/web_search_config_service.h"
#include "features/chat/projects/project_providers.h"
#include "features/run_workspace/state/goal_selection.h"
#include "features/run_workspace/state/run_workspace_run_start.h"

#include "core/state/provider_container.h"

#include "tests/features/llm/fake_agent_channel.h"

#include "testing/fake_clock/drive_task.h"
#include "testing/fake_llm/fake_feature_service.h"
#include "testing/fake_llm/fake_goal_service.h"
#include "testing/fake_llm/fake_run_service.h"
#include "testing/fake_llm/fake_thread_service.h"
#include "testing/fake_llm/run_event_scripts.h"
#include "testing/fake_node_agent/fake_node_agent_server.h"

#include <QCoro/QCoroSignal>

#include <gtest/gtest.h>

namespace tolvane {
namespace {

namespace llm = brivanta::facade::llm;
using test::UnaryReply;

// The ids p1 and t1 tie the fakes together: the listed goal belongs to p1, the scripted run to t1,
// and openConversation() binds the message list to the same pair. Change them here and they must
// change there too. The provider id has to match the one in providers(), which holds the efforts
// on offer.
ChatProject agentProject()
{
    ChatProject project;
    project.id = QStringLiteral("p1");
    project.threadId = QStringLiteral("t1");
    project.title = QStringLiteral("周报");
    project.providerId = QStringLiteral("deep");
    project.agentMode = AgentMode::agent;
    project.selectedToolIds = {QStringLiteral("kb/notes"), QStringLiteral("shell")};
    project.selectedSkillIds = {QStringLiteral("report-writer")};
    return project;
}

// Medium is left out on purpose of the later turn, which picks it to show an effort that is not
// offered. The default is low, so a request that filled in the default could be told from one that
// leaves the effort unspecified.
QCoro::Task<QList<ProviderDetail>> providers()
{
    ProviderDetail deep;
    deep.providerId = QStringLiteral("deep");
    deep.reasoningCapabilities.supportedEfforts = {RunReasoningEffort::low, RunReasoningEffort::high};
    deep.reasoningCapabilities.defaultEffort = RunReasoningEffort::low;
    co_return QList<ProviderDetail>{deep};
}

// The condition is tested before the first wait, so a notifier that is already ready costs no
// signal and cannot hang the test. It is tested again after each change, because a change may only
// announce an intermediate state such as loading. The notifier is held by reference and has to
// outlive the task.
template <class Notifier, class Ready>
QCoro::Task<void> waitUntil(Notifier& notifier, Ready ready)
{
    while (!ready())
        co_await qCoro(&notifier, &NotifierBase::changed);
}

// The list is looked up at the time of the call, so after an invalidation the send goes to the
// rebuilt one. The empty secrets vector lives in this coroutine's frame and stays valid until the
// awaited send has ended.
QCoro::Task<MessageSendOutcome> send(ProviderContainer& scope)
{
    std::vector<RunSkillSecretInput> none;
    co_return co_await scope.read(messageListProvider).sendMessage(QStringLiteral("写周报"), {}, none);
}

// The loaded and the saved settings both come from here, so the two replies differ in the enabled
// flag and nothing else.
llm::WebSearchSettings searchSettings(bool enabled)
{
    llm::WebSearchSettings settings;
    settings.set_provider(llm::WEB_SEARCH_PROVIDER_BRAVE);
    settings.set_max_results(8);
    settings.set_enabled(enabled);
    return settings;
}

class ComposerRunChoicesTest : public ::testing::Test {
protected:
    // Services are added before the server starts, and the channel connects once it is running.
    // The replies are set before a test reads any provider, since reading one may already start a
    // request.
    void SetUp() override
    {
        server.addService(&runs);
        server.addService(&threads);
        server.addService(&goals);
        server.addService(&features);
        server.start();
        channels.connectTo(server);

        llm::ListThreadMessagesResponse empty;
        empty.set_success(true);
        threads.listThreadMessages.setFallback(UnaryReply<llm::ListThreadMessagesResponse>::success(empty));
        llm::ListRunsResponse noRuns;
        noRuns.set_success(true);
        runs.listRuns.setFallback(UnaryReply<llm::ListRunsResponse>::success(noRuns));
        // StartRun and GetRun hand out the same run, so a lookup after the start agrees with it on
        // the run id and the thread.
        llm::Run run;
        run.set_run_id("run-1");
        run.set_thread_id("t1");
        llm::StartRunResponse started;
        started.set_success(true);
        *started.mutable_run() = run;
        runs.startRun.setFallback(UnaryReply<llm::StartRunResponse>::success(started));
        llm::GetRunResponse found;
        found.set_success(true);
        *found.mutable_run() = run;
        runs.getRun.setFallback(UnaryReply<llm::GetRunResponse>::success(found));
        // The tests select this goal by id alone. Version 3 is stated nowhere else in the setup,
        // so an expected_goal_version of 3 in a StartRun request has come from this listing.
        llm::ListGoalsResponse listed;
        listed.set_success(true);
        llm::Goal* goal = listed.add_goals();
        goal->set_goal_id("g1");
        goal->set_project_id("p1");
        goal->set_status(llm::GOAL_STATUS_ACTIVE);
        goal->set_version(3);
        goals.listGoals.setFallback(UnaryReply<llm::ListGoalsResponse>::success(listed));
        // Web search starts out enabled, which lets the second turn show that a saved change to
        // disabled reaches the request.
        llm::GetWebSearchConfigResponse search;
        search.set_success(true);
        *search.mutable_settings() = searchSettings(true);
        features.getWebSearchConfig.push(UnaryReply<llm::GetWebSearchConfigResponse>::success(search));
    }

    // One answer per send: an event, then the run's end.
    void scriptAnswer()
    {
        // Call this before the send it belongs to, so the script is waiting when the run is
        // watched.
        runs.watchRun.push(test::scriptOf(std::vector<llm::RunEvent>{test::runEvent(1), test::runEvent(2, true)}));
    }

    // Brings every input of a send to a settled state. The project and the scope are set first,
    // because the message list and the goal list are read against them; the waits then keep a test
    // from sending with goals, efforts or search settings that have not arrived.
    void openConversation()
    {
        scope.read(currentProjectProvider).setProject(agentProject());
        scope.read(conversationScopeProvider).setState(MessageListScope{QStringLiteral("p1"), QStringLiteral("t1")});
        MessageListNotifier& list = scope.read(messageListProvider);
        driveTask(clock, waitUntil(list, [&] { return list.boundScope().has_value(); }));
        GoalListNotifier& projectGoals = scope.read(currentProjectGoalsProvider);
        driveTask(clock, waitUntil(projectGoals, [&] { return projectGoals.state().hasValue(); }));
        ProviderListNotifier& models = scope.read(llmProviderListProvider);
        driveTask(clock, waitUntil(models, [&] { return models.state().hasValue(); }));
        // The settings are loaded explicitly here and use up the reply queued in SetUp().
        driveTask(clock, scope.read(webSearchConfigProvider).load());
    }

    // Member order matters: destruction runs backwards, so the container goes first, then the two
    // services, the channel, the server and the fakes. The container's overrides hold this fixture
    // and pointers into the services, so it must stay the last member.
    ScopedFakeClock clock;
    test::FakeRunService runs;
    test::FakeThreadService threads;
    test::FakeGoalService goals;
    test::FakeFeatureService features;
    test::FakeNodeAgentServer server;
    FakeAgentChannel channels;
    LLMGrpcService service{channels};
    WebSearchConfigService webSearch{channels};
    // The message backend, the goals and the web search settings run through the real services to
    // the fake server, so the assertions see real requests. The provider list alone is answered in
    // process, by providers().
    ProviderContainer scope{{
        messageListBackendProvider.overrideWith(
            [this](Ref&) -> std::shared_ptr<MessageListBackend> { return std::make_shared<LLMMessageListBackend>(service); }),
        goalGatewayProvider.overrideWithValue(static_cast<GoalGateway*>(&service.goals())),
        llmProviderListProvider.overrideWith([](Ref&) { return std::make_unique<ProviderListNotifier>(providers()); }),
        webSearchConfigStoreProvider.overrideWith([this](Ref&) {
            // Load and save go through webSearch, so a save in a test is a real call that needs a
            // reply queued in the fake feature service.
            WebSearchConfigStore store;
            store.load = [this] { return webSearch.getWebSearchConfig(); };
            store.save = [this](WebSearchConfig config) { return webSearch.setWebSearchConfig(std::move(config)); };
            return store;
        }),
    }};
};

TEST_F(ComposerRunChoicesTest, ASendCarriesTheChoicesAsTheyStandWhenItIsSent)
{
    // The page owns the choices object as its child. As a local it is destroyed when the test body
    // ends, before the fixture's container that the choices were given.
    QObject page;
    new ComposerRunChoices(scope, runWorkspaceRunStartSources(scope), &page);
    openConversation();
    // These are set after the choices object was built and the conversation opened, so their
    // presence in the request shows that later values are picked up. The mode is stored per
    // thread, hence the t1.
    scope.read(selectedGoalIdProvider).setState(QStringLiteral("g1"));
    scope.read(reasoningEffortProvider).setState(RunReasoningEffort::high);
    scope.read(runCollaborationModeProvider).setMode(QStringLiteral("t1"), RunCollaborationMode::plan);

    scriptAnswer();
    ASSERT_EQ(driveTask(clock, send(scope)), MessageSendOutcome::completed);
    ASSERT_EQ(runs.startRequests().size(), 1u);
    // The request is copied because startRequests() returns a temporary list. The chat reference
    // below points into this copy and would dangle if it were bound to the list's element
    // directly.
    const llm::StartRunRequest first = runs.startRequests()[0];
    const llm::ChatRequest& chat = first.chat_request();
    EXPECT_EQ(std::vector<std::string>(chat.selected_tool_ids().begin(), chat.selected_tool_ids().end()),
        (std::vector<std::string>{"kb/notes", "shell"}));
    EXPECT_EQ(std::vector<std::string>(chat.selected_skill_ids().begin(), chat.selected_skill_ids().end()),
        (std::vector<std::string>{"report-writer"}));
    EXPECT_EQ(chat.reasoning_effort(), llm::REASONING_EFFORT_HIGH);
    EXPECT_EQ(chat.collaboration_mode(), llm::COLLABORATION_MODE_PLAN);
    EXPECT_TRUE(chat.has_web_search_mode() && chat.web_search_mode().enabled());
    EXPECT_EQ(first.goal_id(), "g1");
    EXPECT_EQ(first.expected_goal_version(), 3);

    // Changed after the first turn, and the list built again by a reload: the next turn goes with
    // the new choices. A chat project works without a collaboration mode, whatever its thread kept,
    // and an effort the model does not offer is left to the model.
    llm::SetWebSearchConfigResponse stored;
    stored.set_success(true);
    *stored.mutable_settings() = searchSettings(false);
    // The reply is queued before the save that consumes it.
    features.setWebSearchConfig.push(UnaryReply<llm::SetWebSearchConfigResponse>::success(stored));
    WebSearchConfigNotifier& search = scope.read(webSearchConfigProvider);
    // Starting from the loaded config keeps the provider and the result limit, and changes the
    // enabled flag alone.
    driveTask(clock, search.save(search.state().config.copyWith({.enabled = false})));
    // The two tools stay selected while the skills are cleared, so the second request should hold
    // 2 tools and 0 skills.
    ChatProject chatOnly = agentProject();
    chatOnly.agentMode = AgentMode::chat;
    chatOnly.selectedSkillIds.clear();
    scope.read(currentProjectProvider).setProject(chatOnly);
    // The provider offers low and high, so medium is expected to arrive as unspecified, not as
    // high from the first turn or as the default low.
    scope.read(reasoningEffortProvider).setState(RunReasoningEffort::medium);
    // The list reference obtained in openConversation() must not be used past this point; the list
    // is read again and has to bind to its scope once more before the next send.
    scope.invalidate(messageListProvider);
    MessageListNotifier& rebuilt = scope.read(messageListProvider);
    driveTask(clock, waitUntil(rebuilt, [&] { return rebuilt.boundScope().has_value(); }));

    scriptAnswer();
    ASSERT_EQ(driveTask(clock, send(scope)), MessageSendOutcome::completed);
    ASSERT_EQ(runs.startRequests().size(), 2u);
    const llm::ChatRequest second = runs.startRequests()[1].chat_request();   // a copy: the list is returned by value
    EXPECT_EQ(second.selected_skill_ids_size(), 0);
    EXPECT_EQ(second.selected_tool_ids_size(), 2);
    EXPECT_EQ(second.reasoning_effort(), llm::REASONING_EFFORT_UNSPECIFIED);
    EXPECT_EQ(second.collaboration_mode(), llm::COLLABORATION_MODE_DEFAULT);
    // A message without the web search field and one with the field set to disabled both pass;
    // only an enabled search fails.
    EXPECT_FALSE(second.has_web_search_mode() && second.web_search_mode().enabled());
}

} // namespace
} // namespace tolvane
