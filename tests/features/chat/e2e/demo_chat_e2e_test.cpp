// The demo's conversations through the app's engine and message list: a task created now answers
// its first message with reasoning, a web search and sources, lists the search in its run's
// workspace, keeps the cited files when the task is reopened, and answers again in the old answer's
// place when regenerated; a question that asks for approval waits (and its run says so) until the
// user decides, then finishes or is cancelled with the rejection as the reason.

#include "testing/fake_node_agent_exe/demo_agent_test.h"

#include "features/chat/engine/llm_approval_service.h"
#include "features/chat/engine/llm_grpc_service.h"
#include "features/chat/operations/llm_metrics_service.h"
#include "features/chat/operations/llm_workspace_service.h"
#include "features/chat/operations/thread_gateway.h"
#include "features/chat/state/background_run_registry.h"
#include "features/chat/state/llm_message_list_backend.h"
#include "features/chat/state/message_list_notifier.h"

#include "testing/coro/wait_for_task.h"
#include "testing/fake_llm/demo_run_script.h"
#include "testing/fake_node_agent/pump_until.h"

#include <QCoro/QCoroSignal>

namespace tolvane::test {
namespace {

using tolvane::testing::waitForTask;

QCoro::Task<void> waitForLoad(MessageListNotifier& list)
{
    while (!list.boundScope())
        co_await qCoro(&list, &NotifierBase::changed);
}

QCoro::Task<MessageSendOutcome> ask(MessageListNotifier& list, QString question)
{
    std::vector<RunSkillSecretInput> none;
    co_return co_await list.sendMessage(std::move(question), {}, none);
}

// Sends without waiting: `outcome` is set once the run has ended.
QCoro::Task<void> send(MessageListNotifier& list, QString question, std::optional<MessageSendOutcome>& outcome)
{
    outcome = co_await ask(list, std::move(question));
}

class DemoChatEndToEnd : public DemoAgentTest {
protected:
    // A task the user creates now in `projectId`, with the message list showing it.
    void openNewTask(const std::string& projectId)
    {
        const llm::Thread created =
            waitForTask(service.threads().createUserThread(projectId, "create-" + projectId, QStringLiteral("新任务")));
        ASSERT_FALSE(created.thread_id().empty());
        project = QString::fromStdString(projectId);
        list.setScope(MessageListScope{project, QString::fromStdString(created.thread_id())});
        waitForTask(waitForLoad(list));
        ASSERT_TRUE(list.messages().isEmpty());
    }

    // The last message when it is an answer.
    std::optional<ChatMessage> answer() const { return answerIn(list); }

    static std::optional<ChatMessage> answerIn(const MessageListNotifier& shown)
    {
        const QList<ChatMessage> messages = shown.messages();
        if (messages.isEmpty() || messages.last().role != MessageRole::assistant)
            return std::nullopt;
        return messages.last();
    }

    llm::GetRunWorkspaceResponse workspaceOf(const QString& runId)
    {
        llm::GetRunWorkspaceRequest request;
        request.set_run_id(runId.toStdString());
        return waitForTask(service.runs().getRunWorkspace(request));
    }

    // The newest run of the task shown.
    llm::Run latestRun()
    {
        const std::vector<llm::Run> runs = waitForTask(service.runs().listRuns(list.boundScope()->threadId.toStdString()));
        return runs.empty() ? llm::Run() : runs.front();
    }

    LLMGrpcService service{channels};
    LLMMessageListBackend backend{service};
    BackgroundRunRegistry registry;
    MessageListNotifier list{backend, registry};
    QString project;
};

TEST_F(DemoChatEndToEnd, ANewTasksFirstMessageStreamsAnAnswerWithReasoningAToolCallAndSources)
{
    openNewTask("demo-trip");
    // A finished answer no longer lists its tool calls: they are seen while the answer streams.
    QStringList toolsSeen;
    QObject::connect(&list, &NotifierBase::changed, &list, [&] {
        for (const ChatMessage& message : list.messages())
            for (const ToolCallInfo& call : message.toolCalls)
                if (!toolsSeen.contains(call.name))
                    toolsSeen.append(call.name);
    });

    EXPECT_EQ(waitForTask(ask(list, QStringLiteral("帮我排一下三天的行程"))), MessageSendOutcome::completed);

    const std::optional<ChatMessage> answered = answer();
    ASSERT_TRUE(answered);
    EXPECT_EQ(answered->status, MessageStatus::completed);
    EXPECT_EQ(answered->content, QString::fromStdString(demoAnswerText()));
    EXPECT_EQ(answered->thinkingContent, QStringLiteral("先想一想用户的问题。"));
    EXPECT_EQ(toolsSeen, QStringList{QStringLiteral("web_search")});
    EXPECT_TRUE(answered->hasWebSearchResults());
    EXPECT_TRUE(answered->hasReferences());
    const QString first = answered->id;

    // The run's workspace lists the search the answer streamed.
    const llm::GetRunWorkspaceResponse workspace = workspaceOf(QString::fromStdString(latestRun().run_id()));
    EXPECT_EQ(workspace.run().status(), llm::RUN_STATUS_COMPLETED);
    ASSERT_EQ(workspace.tool_calls_size(), 1);
    EXPECT_EQ(workspace.tool_calls(0).tool_name(), "web_search");
    EXPECT_EQ(workspace.tool_calls(0).status(), llm::RUN_TOOL_CALL_STATUS_COMPLETED);
    EXPECT_TRUE(workspace.tool_calls(0).success());
    // A run that billed nothing still has a cost summary, one without lines: the run workspace
    // reads it on every refresh, and a reply without it would be a failure.
    const RunCostSummary cost = waitForTask(service.metrics().getRunCostSummary(latestRun().run_id()));
    EXPECT_EQ(cost.runId.toStdString(), latestRun().run_id());
    EXPECT_FALSE(cost.hasActivity());

    {
        // Reopened, the task reads the answer from its history: the cited files stay, the web
        // results (never part of the history) do not.
        LLMMessageListBackend reopenedBackend{service};
        BackgroundRunRegistry reopenedRegistry;
        MessageListNotifier reopened{reopenedBackend, reopenedRegistry};
        reopened.setScope(*list.boundScope());
        waitForTask(waitForLoad(reopened));
        const std::optional<ChatMessage> stored = answerIn(reopened);
        ASSERT_TRUE(stored);
        EXPECT_EQ(stored->id, first);
        EXPECT_EQ(stored->content, QString::fromStdString(demoAnswerText()));
        ASSERT_TRUE(stored->hasReferences());
        const QList<ReferenceChunk>& kept = stored->ragResult->references;
        const QList<ReferenceChunk>& streamed = answered->ragResult->references;
        ASSERT_EQ(kept.size(), streamed.size());
        for (qsizetype i = 0; i < kept.size(); ++i) {
            EXPECT_EQ(kept[i].citationId, streamed[i].citationId);
            EXPECT_EQ(kept[i].title, streamed[i].title);
            ASSERT_TRUE(kept[i].file) << "a cited file keeps where it lies";
            EXPECT_EQ(kept[i].file->file_name(), streamed[i].file->file_name());
        }
        EXPECT_FALSE(stored->hasWebSearchResults());
    }

    waitForTask(list.regenerateMessage(first, {}));

    // The new answer answers the same question in full, in the old one's place.
    const QList<ChatMessage> after = list.messages();
    ASSERT_EQ(after.size(), 2);
    EXPECT_EQ(after[0].role, MessageRole::user);
    EXPECT_EQ(after[0].content, QStringLiteral("帮我排一下三天的行程"));
    const auto regenerated = std::find_if(after.begin(), after.end(), [&](const ChatMessage& message) {
        return message.role == MessageRole::assistant && message.id != first;
    });
    ASSERT_NE(regenerated, after.end());
    EXPECT_EQ(regenerated->status, MessageStatus::completed);
    EXPECT_EQ(regenerated->content, QString::fromStdString(demoAnswerText()));
    EXPECT_FALSE(list.isGenerating());
}

TEST_F(DemoChatEndToEnd, AQuestionThatAsksForApprovalWaitsForTheDecisionThenFinishesOrIsCancelled)
{
    struct Case {
        const char* project;
        RunApprovalDecision decision;
        MessageSendOutcome outcome;
    };
    for (const Case& c : {Case{"demo-site", RunApprovalDecision::approve, MessageSendOutcome::completed},
             Case{"demo-project", RunApprovalDecision::reject, MessageSendOutcome::cancelled}}) {
        SCOPED_TRACE(c.project);
        openNewTask(c.project);
        std::optional<MessageSendOutcome> outcome;
        QCoro::Task<void> sending = send(list, QStringLiteral("先审批再联网搜索资料"), outcome);

        ASSERT_TRUE(pumpUntil([&] {
            const std::optional<ChatMessage> waiting = answer();
            return waiting && waiting->status == MessageStatus::awaitingApproval;
        }));
        const std::vector<RunApproval> pending = waitForTask(service.approvals().listPendingRunApprovals(c.project));
        ASSERT_EQ(pending.size(), 1u);
        EXPECT_EQ(pending[0].projectId, project);
        EXPECT_EQ(pending[0].title, QStringLiteral("允许联网搜索"));
        EXPECT_FALSE(outcome.has_value()) << "the run waits while the approval is pending";
        EXPECT_EQ(workspaceOf(pending[0].runId).run().status(), llm::RUN_STATUS_WAITING_USER);
        EXPECT_EQ(latestRun().status(), llm::RUN_STATUS_WAITING_USER);

        waitForTask(service.approvals().resolveRunApproval(pending[0].approvalId.toStdString(), c.decision,
            pending[0].projectId.toStdString(), pending[0].runId.toStdString()));

        ASSERT_TRUE(pumpUntil([&] { return outcome.has_value(); }));
        EXPECT_EQ(*outcome, c.outcome);
        EXPECT_TRUE(waitForTask(service.approvals().listPendingRunApprovals(c.project)).empty());
        const std::optional<ChatMessage> ended = answer();
        ASSERT_TRUE(ended);
        if (c.outcome == MessageSendOutcome::completed) {
            EXPECT_EQ(ended->status, MessageStatus::completed);
            EXPECT_EQ(ended->content, QString::fromStdString(demoAnswerText()));
            EXPECT_TRUE(ended->hasWebSearchResults());
            const llm::GetRunWorkspaceResponse finished = workspaceOf(pending[0].runId);
            EXPECT_EQ(finished.run().status(), llm::RUN_STATUS_COMPLETED);
            // The search the approval allowed is the run's tool call, and the workspace the
            // panel reads counts it.
            ASSERT_EQ(finished.tool_calls_size(), 1);
            EXPECT_EQ(finished.tool_calls(0).tool_name(), "web_search");
            const RunWorkspace shown = waitForTask(service.workspace().getRunWorkspace(pending[0].runId.toStdString()));
            ASSERT_EQ(shown.toolCalls.size(), 1u);
            EXPECT_TRUE(shown.pendingApprovals().empty());
        } else {
            // Cancelled, so the answer carries the notice of why it stopped.
            EXPECT_EQ(ended->status, MessageStatus::cancelled);
            ASSERT_TRUE(ended->cancellation);
            EXPECT_EQ(ended->cancellation->reason, RunCancellationReason::approvalRejected);
            const llm::Run stopped = workspaceOf(pending[0].runId).run();
            EXPECT_EQ(stopped.status(), llm::RUN_STATUS_CANCELLED);
            EXPECT_EQ(stopped.termination().cancellation().reason(), llm::RUN_CANCELLATION_REASON_APPROVAL_REJECTED);
        }
    }
}

} // namespace
} // namespace tolvane::test
