// The run workspace state the conversation reads and writes: the refresh policy in fake time, the
// runs worth watching, the selected goal and the executing run id.

#include "features/chat/state/active_execution_run.h"
#include "features/run_workspace/state/goal_selection.h"
#include "features/chat/state/run_workspace_refresh.h"

#include "features/chat/engine/llm_gateway_providers.h"
#include "features/chat/operations/goal_gateway.h"
#include "features/chat/operations/llm_goal_service.h"
#include "features/chat/state/message_list_providers.h"
#include "features/chat/state/resumable_run_selection.h"
#include "features/chat/projects/project_providers.h"

#include "tests/features/chat/state/fake_message_list_backend.h"

#include "core/state/provider_container.h"
#include "fake_clock/fake_clock.h"

#include <QCoreApplication>
#include <QTest>

#include <gtest/gtest.h>

#include <stdexcept>

namespace tolvane {
namespace {

namespace llm = brivanta::facade::llm;

// Sets nothing but the phase, so whatever a test sees for such an event comes from the phase and
// the defaults.
StreamEvent eventOf(StreamPhase phase)
{
    StreamEvent event;
    event.phase = phase;
    return event;
}

// Carries an empty ToolCallInfo along with the phase; its presence is enough, since no check here
// looks at its fields.
StreamEvent toolCall()
{
    StreamEvent event = eventOf(StreamPhase::toolCalling);
    event.toolCallInfo = ToolCallInfo{};
    return event;
}

// Has the same llmDelta phase as textDelta, so the two differ by payload and not by phase.
StreamEvent withArtifact()
{
    StreamEvent event = eventOf(StreamPhase::llmDelta);
    event.artifacts.append(ArtifactInfo{});
    return event;
}

StreamEvent textDelta()
{
    StreamEvent event = eventOf(StreamPhase::llmDelta);
    event.content = QStringLiteral("text");
    return event;
}

// One policy and one clock serve the whole table, so each expected answer depends on the refreshes
// before it; moving or inserting a step changes the later ones.
TEST(RunWorkspaceRefreshPolicy, RefreshesAtOnceForWhatCannotWaitAndAtMostEvery1200MsOtherwise)
{
    struct Step {
        const char* name;
        qint64 afterMs;   // since the previous step
        StreamEvent event;
        bool refreshes;
    };
    // On the running clock the first tool call is at 0 ms, the approval and the question at 500,
    // the artifact at 1699 and the context window at 1700. An immediate refresh therefore restarts
    // the 1200 ms window: counted from the tool call, the artifact would have been due. The
    // window's end is inclusive, since exactly 1200 ms is enough. The last step comes 1210 ms
    // after the error's refresh, as the interruption in between did not refresh.
    const Step steps[] = {
        {"a text delta never refreshes", 0, textDelta(), false},
        {"the first tool call refreshes", 0, toolCall(), true},
        {"a tool call 200 ms later is dropped", 200, toolCall(), false},
        {"and another 200 ms later too", 200, toolCall(), false},
        {"an approval 100 ms later refreshes at once", 100, eventOf(StreamPhase::awaitingApproval), true},
        {"a question right after it too", 0, eventOf(StreamPhase::awaitingUserInput), true},
        {"an artifact 1199 ms later is dropped", 1199, withArtifact(), false},
        {"a context window 1 ms later refreshes", 1, eventOf(StreamPhase::contextWindowUpdated), true},
        {"a snapshot commit refreshes at once", 0, StreamEvent::snapshotMarker(SnapshotProjection::commit), true},
        {"a snapshot begin changes nothing", 0, StreamEvent::snapshotMarker(SnapshotProjection::begin), false},
        {"a terminal phase refreshes at once", 10, eventOf(StreamPhase::completed), true},
        {"cancelled likewise", 10, eventOf(StreamPhase::cancelled), true},
        {"error likewise", 10, eventOf(StreamPhase::error), true},
        {"an interruption is not terminal here", 10, eventOf(StreamPhase::interrupted), false},
        {"a step 1200 ms later refreshes", 1200, [] {
             StreamEvent event = eventOf(StreamPhase::stepStart);
             event.agentStep = AgentStepInfo{};
             return event;
         }(), true},
    };
    // In place before the policy exists, so the intervals come from advance() and the test never
    // sleeps.
    ScopedFakeClock fakeClock;
    RunWorkspaceRefreshPolicy policy;
    for (const Step& step : steps) {
        SCOPED_TRACE(step.name);
        fakeClock.advance(step.afterMs);
        // Asked exactly once per step, because a true answer also starts a new window and a second
        // call for the same event could get a different answer.
        EXPECT_EQ(policy.takeRefresh(step.event), step.refreshes);
    }
}

TEST(RunWatchSelection, FinishedRunsAreNotWatchedAndTheFirstLiveRunIsResumed)
{
    // An unspecified status counts as live here, so a run is dropped from watching only when its
    // status says that it ended.
    const struct {
        llm::RunStatus status;
        bool watched;
    } statuses[] = {
        {llm::RUN_STATUS_UNSPECIFIED, true}, {llm::RUN_STATUS_PENDING, true}, {llm::RUN_STATUS_RUNNING, true},
        {llm::RUN_STATUS_WAITING_USER, true}, {llm::RUN_STATUS_COMPLETED, false}, {llm::RUN_STATUS_FAILED, false},
        {llm::RUN_STATUS_CANCELLED, false}, {llm::RUN_STATUS_INTERRUPTED, false},
    };
    for (const auto& entry : statuses) {
        llm::Run run;
        run.set_status(entry.status);
        EXPECT_EQ(shouldWatchRun(run), entry.watched) << llm::RunStatus_Name(entry.status);
    }

    const auto run = [](const char* id, llm::RunStatus status) {
        llm::Run message;
        message.set_run_id(id);
        message.set_status(status);
        return message;
    };
    // Folds the optional into a string, so that "nothing to resume" can be compared and printed
    // like a run id.
    const auto resumed = [](const std::vector<llm::Run>& runs) {
        const auto selected = selectResumableRun(runs);
        return selected ? selected->run_id() : std::string("none");
    };
    // List order decides, not status: "b" waits for the user and still wins over the running "c"
    // behind it.
    EXPECT_EQ(resumed({run("a", llm::RUN_STATUS_COMPLETED), run("b", llm::RUN_STATUS_WAITING_USER),
                  run("c", llm::RUN_STATUS_RUNNING)}),
        "b");
    EXPECT_EQ(resumed({run("a", llm::RUN_STATUS_COMPLETED), run("b", llm::RUN_STATUS_FAILED)}), "none");
    // Resuming is stricter than watching: the unspecified "a" would be watched, yet it is passed
    // over for the pending "b".
    EXPECT_EQ(resumed({run("a", llm::RUN_STATUS_UNSPECIFIED), run("b", llm::RUN_STATUS_PENDING)}), "b");
    EXPECT_EQ(resumed({}), "none");
}

// An in-memory gateway whose answer a test changes between loads through goals and fail. Only
// listing is scripted; creating returns an empty goal, and the other two calls hand back the goal
// they were given.
class ScriptedGoalGateway : public GoalGateway {
public:
    QCoro::Task<std::vector<GoalRuntime>> listGoals(std::string projectId) override
    {
        // Recorded before the failure check, so a load that fails still counts as a request.
        requests.append(QString::fromStdString(projectId));
        if (fail)
            throw std::runtime_error("goal list failed");
        // Returns a copy, so a test can replace goals later without touching a list already handed
        // out. The co_return also makes this function a coroutine, so the throw above reaches
        // whoever awaits the task rather than the caller of listGoals.
        co_return goals;
    }
    QCoro::Task<GoalRuntime> createGoal(std::string, GoalDraft) override { co_return GoalRuntime{}; }
    QCoro::Task<GoalRuntime> updateGoal(GoalRuntime goal, GoalDraft, bool) override { co_return goal; }
    QCoro::Task<GoalRuntime> setGoalStatus(GoalRuntime goal, GoalRuntimeStatus, std::optional<GoalCompletion>) override
    {
        co_return goal;
    }

    std::vector<GoalRuntime> goals;
    bool fail = false;
    QStringList requests;
};

// An empty activeRun stands for a goal that no run is working on.
GoalRuntime goal(const char* id, GoalRuntimeStatus status = GoalRuntimeStatus::active, const char* activeRun = "")
{
    GoalRuntime value;
    value.goalId = QString::fromLatin1(id);
    value.status = status;
    value.activeRunId = QString::fromLatin1(activeRun);
    return value;
}

class GoalSelectionTest : public ::testing::Test {
protected:
    // Settles the goals first and then reads the selection; without the wait, a goal still being
    // loaded would look like no selection. The id is returned as a copy, so it stays valid when
    // the providers change afterwards.
    std::optional<QString> selectedGoalId()
    {
        // The provider is read anew on each pass, so the wait also covers a load that this very
        // read sets off after a refresh or a project change.
        EXPECT_TRUE(QTest::qWaitFor([&] { return !scope.read(currentProjectGoalsProvider).state().isLoading(); }));
        const auto& selected = scope.read(selectedGoalProvider);
        return selected ? std::optional<QString>(selected->goalId) : std::nullopt;
    }
    // The thread id is the same for every project, so only the project id tells two of them apart.
    void openProject(const char* id)
    {
        ChatProject project;
        project.id = QString::fromLatin1(id);
        project.threadId = QStringLiteral("t");
        scope.read(currentProjectProvider).setProject(project);
    }

    // Declared before the container that holds its address, so it is destroyed after it.
    ScriptedGoalGateway gateway;
    ProviderContainer scope{{goalGatewayProvider.overrideWithValue(&gateway)}};
};

TEST_F(GoalSelectionTest, TheSelectedGoalIsTheCurrentProjectsGoalOfThatIdOrNone)
{
    gateway.goals = {goal("g1"), goal("g2", GoalRuntimeStatus::paused)};
    scope.read(selectedGoalIdProvider).setState(QStringLiteral("g2"));
    EXPECT_EQ(selectedGoalId(), std::nullopt) << "no project, no goals";
    // Without a project the gateway is not even asked, so the missing goal does not come from an
    // empty reply.
    EXPECT_TRUE(gateway.requests.isEmpty());

    openProject("p1");
    EXPECT_EQ(selectedGoalId(), QStringLiteral("g2"));
    // One request for p1 in total: the earlier reads without a project added none.
    EXPECT_EQ(gateway.requests, QStringList{QStringLiteral("p1")});

    scope.read(selectedGoalIdProvider).setState(QStringLiteral("gone"));
    EXPECT_EQ(selectedGoalId(), std::nullopt);

    // The selection outlives a project change; a failed reload keeps the goals it had.
    scope.read(selectedGoalIdProvider).setState(QStringLiteral("g1"));
    gateway.fail = true;
    // The helper call on the next line reads the goals again and waits for them, so the failure
    // has arrived by the time the error is checked.
    refreshRunWorkspace(scope);
    EXPECT_EQ(selectedGoalId(), QStringLiteral("g1"));
    // Error and data stand side by side: the state reports the failure while g1 is still found
    // among the goals loaded before it.
    EXPECT_TRUE(scope.read(currentProjectGoalsProvider).state().hasError());
    gateway.fail = false;
    gateway.goals = {goal("g3")};
    openProject("p2");
    EXPECT_EQ(selectedGoalId(), std::nullopt);
    // The id stays stored although p2 lists only g3; the selected goal is looked up from it and
    // comes out empty until a project lists g1.
    EXPECT_EQ(scope.read(selectedGoalIdProvider).state(), QStringLiteral("g1"));
}

// Follows the generation counter through one sent run: 1 after the first tool call, still 1 after
// the throttled call and the text delta, 2 after the approval, 4 once the run is over.
TEST(RunWorkspaceRefresh, TheConsumedRunsEventsRefreshTheWorkspaceThroughThePolicyAndItsEndOnceMore)
{
    ScopedFakeClock fakeClock;
    auto backend = std::make_shared<FakeMessageListBackend>();
    ScriptedGoalGateway gateway;
    ProviderContainer scope({messageListBackendProvider.overrideWithValue(std::shared_ptr<MessageListBackend>(backend)),
        goalGatewayProvider.overrideWithValue(&gateway)});
    // Set before the list is first read, so its first load is already for t1; the project opened
    // below uses the same ids.
    scope.read(conversationScopeProvider).setState(MessageListScope{QStringLiteral("p"), QStringLiteral("t1")});
    MessageListNotifier& list = scope.read(messageListProvider);
    ASSERT_TRUE(QTest::qWaitFor([&] { return list.state().hasValue(); }));
    auto& generation = scope.read(runWorkspaceGenerationProvider);
    ChatProject project;
    project.id = QStringLiteral("p");
    project.threadId = QStringLiteral("t1");
    scope.read(currentProjectProvider).setProject(project);
    // This read starts the first goal load, and the request is recorded before the read returns;
    // later counts build on this one.
    scope.read(currentProjectGoalsProvider);
    ASSERT_EQ(gateway.requests.size(), 1);

    std::vector<RunSkillSecretInput> secrets;
    // The task stays pending while the stream is open and is kept in a local so that the test can
    // wait for the end of the run.
    auto sending = list.sendMessage(QStringLiteral("go"), {}, secrets);
    // The clock moves before the event is added, so the policy judges the event at its new time.
    // The counter is read straight after, without running the event loop, so the event has to be
    // handled within add().
    const auto step = [&](qint64 afterMs, const StreamEvent& event) {
        fakeClock.advance(afterMs);
        backend->events->add(event);
        return generation.state();
    };
    EXPECT_EQ(step(0, toolCall()), 1u);
    EXPECT_EQ(step(200, toolCall()), 1u) << "throttled";
    EXPECT_EQ(step(0, textDelta()), 1u);
    EXPECT_EQ(step(100, eventOf(StreamPhase::awaitingApproval)), 2u) << "at once";
    // The counter has moved twice since the first load, but only one more request is made: the
    // goals reload when they are next read, not once per refresh.
    scope.read(currentProjectGoalsProvider);
    EXPECT_EQ(gateway.requests.size(), 2) << "the goals reloaded for it";
    // The returned count is left unchecked, as the end of the run adds its own refresh and is
    // awaited below.
    step(0, eventOf(StreamPhase::completed));
    ASSERT_TRUE(QTest::qWaitFor([&] { return sending.isReady(); }));
    // From 2 the terminal event makes 3, although no time has passed since the approval, and the
    // end of the run makes 4.
    EXPECT_EQ(generation.state(), 4u) << "the terminal event, then the end of the run";
}

// Both conditions are needed: the second goal is active and is refused only for its run id, while
// the last two have no run and are refused for their status.
TEST(GoalAttachment, OnlyAnActiveGoalThatNoRunWorksOnGoesWithARun)
{
    EXPECT_TRUE(goalAttachesToRun(goal("g", GoalRuntimeStatus::active)));
    EXPECT_FALSE(goalAttachesToRun(goal("g", GoalRuntimeStatus::active, "run-9")));
    EXPECT_FALSE(goalAttachesToRun(goal("g", GoalRuntimeStatus::paused)));
    EXPECT_FALSE(goalAttachesToRun(goal("g", GoalRuntimeStatus::waitingUser)));
}

TEST(ActiveExecutionRun, FollowsTheRunWhileItsStreamIsConsumedInTheCurrentConversation)
{
    ScopedFakeClock fakeClock;
    auto backend = std::make_shared<FakeMessageListBackend>();
    ProviderContainer root;
    ProviderContainer scope(root, {messageListBackendProvider.overrideWithValue(std::shared_ptr<MessageListBackend>(backend))});
    auto& conversation = scope.read(conversationScopeProvider);
    conversation.setState(MessageListScope{QStringLiteral("p"), QStringLiteral("t1")});
    MessageListNotifier& list = scope.read(messageListProvider);
    auto& active = scope.read(activeExecutionRunIdProvider);
    // Names the empty state, so a failed comparison prints "none" instead of an empty optional.
    const auto runId = [&] { return active.state().value_or(QStringLiteral("none")); };
    ASSERT_TRUE(QTest::qWaitFor([&] { return list.state().hasValue(); }));
    EXPECT_EQ(runId(), QStringLiteral("none"));

    std::vector<RunSkillSecretInput> secrets;
    // Set before sending, because the fake backend's run id has to be in place when the run
    // starts.
    backend->runId = "run-1";
    auto first = list.sendMessage(QStringLiteral("one"), {}, secrets);
    EXPECT_EQ(runId(), QStringLiteral("run-1")) << "set as the run starts, before its first event";
    backend->events->add(eventOf(StreamPhase::completed));
    ASSERT_TRUE(QTest::qWaitFor([&] { return first.isReady(); }));
    EXPECT_EQ(runId(), QStringLiteral("none")) << "the stream ended";

    backend->runId = "run-2";
    auto second = list.sendMessage(QStringLiteral("two"), {}, secrets);
    EXPECT_EQ(runId(), QStringLiteral("run-2"));
    // No event was sent for run-2, so its stream is still open; the id is cleared by the change of
    // thread alone, once the pending events are processed.
    conversation.setState(MessageListScope{QStringLiteral("p"), QStringLiteral("t2")});
    QCoreApplication::processEvents();
    EXPECT_EQ(runId(), QStringLiteral("none")) << "the run went to the background with its thread";
}

// The counterpart of a sent run: there the id falls back to none at the end, here it stays.
TEST(ActiveExecutionRun, AResumedRunThatEndsKeepsItsIdAndReloadsItsWorkspace)
{
    ScopedFakeClock fakeClock;
    auto backend = std::make_shared<FakeMessageListBackend>();
    llm::Run running;
    running.set_run_id("run-r");
    running.set_thread_id("t1");
    running.set_status(llm::RUN_STATUS_RUNNING);
    running.set_assistant_message_id("a1");
    // The backend lists a running run on t1 before the conversation opens there, so loading the
    // list is what resumes it; nothing is sent in this test.
    backend->runs = {running};
    backend->history.insert(QStringLiteral("t1"), {ChatMessage::userTurn(QStringLiteral("t1"), QStringLiteral("q"))});
    ProviderContainer root;
    ProviderContainer scope(root, {messageListBackendProvider.overrideWithValue(std::shared_ptr<MessageListBackend>(backend))});
    auto& conversation = scope.read(conversationScopeProvider);
    conversation.setState(MessageListScope{QStringLiteral("p"), QStringLiteral("t1")});
    MessageListNotifier& list = scope.read(messageListProvider);
    auto& active = scope.read(activeExecutionRunIdProvider);
    auto& generation = scope.read(runWorkspaceGenerationProvider);
    const auto runId = [&] { return active.state().value_or(QStringLiteral("none")); };
    // Waits for generating and not just for a loaded list, since the resume is what the next lines
    // check.
    ASSERT_TRUE(QTest::qWaitFor([&] { return list.isGenerating(); }));
    ASSERT_EQ(backend->resumed, QList<std::string>{"run-r"});
    EXPECT_EQ(runId(), QStringLiteral("run-r"));

    // Taken as a baseline, so that refreshes made while loading and resuming do not count; only
    // the two after it are checked.
    const auto before = generation.state();
    backend->events->add(eventOf(StreamPhase::completed));
    ASSERT_TRUE(QTest::qWaitFor([&] { return !list.isGenerating(); }));
    EXPECT_EQ(runId(), QStringLiteral("run-r")) << "the run views stay on the run that ended";
    EXPECT_TRUE(list.activeRunId().isEmpty()) << "but the list no longer follows it";
    EXPECT_EQ(generation.state(), before + 2) << "the terminal event, then the end of the observation";
}

} // namespace
} // namespace tolvane
