#include "agent_restart_fixture.h"

#include "features/chat/engine/llm_approval_service.h"
#include "features/chat/operations/thread_gateway.h"
#include "features/chat/state/stream_ui_update_scheduler.h"

#include "testing/coro/wait_for_task.h"
#include "testing/fake_llm/long_run_script.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QEventLoop>
#include <QFile>
#include <QRegularExpression>
#include <QTimer>

#include <QCoro/QCoroSignal>

#include <algorithm>
#include <set>

namespace tolvane::test {

namespace {

using tolvane::testing::waitForTask;

// The question that makes the fake stream its long answer, with an approval before its tools.
const QString kLongQuestion = QStringLiteral("请写一篇长篇回答，先审批再联网搜索资料");
constexpr int kDeltaCount = kLongRunParagraphs * kLongRunDeltasPerParagraph;
constexpr int kRealLimitMs = 20'000;

template <class T>
struct StreamTap {
    std::optional<EventStream<T>> inner;
    EventStreamController<T> controller;
    EventStreamSubscription subscription;
};

QCoro::Task<void> waitForLoad(MessageListNotifier& list)
{
    while (!list.boundScope())
        co_await qCoro(&list, &NotifierBase::changed);
}

QCoro::Task<void> send(MessageListNotifier& list, QString question, std::optional<MessageSendOutcome>& outcome)
{
    std::vector<RunSkillSecretInput> none;
    outcome = co_await list.sendMessage(std::move(question), {}, none);
}

// Approves the one pending approval of `project`; `title` names it, `failure` says why not.
QCoro::Task<void> approve(LLMGrpcService& service, std::string project, QString& title, QString& failure)
{
    try {
        const std::vector<RunApproval> pending = co_await service.approvals().listPendingRunApprovals(project);
        if (pending.size() != 1) {
            failure = QStringLiteral("pending approvals: %1").arg(pending.size());
            co_return;
        }
        title = pending[0].title;
        co_await service.approvals().resolveRunApproval(pending[0].approvalId.toStdString(),
            RunApprovalDecision::approve, pending[0].projectId.toStdString(), pending[0].runId.toStdString());
    } catch (const std::exception& error) {
        failure = QString::fromUtf8(error.what());
    }
}

// The text deltas applied, in order: a replay between begin and commit stands for the whole run.
std::vector<int> appliedDeltas(const std::vector<StreamEvent>& received)
{
    std::vector<int> live;
    std::optional<std::vector<int>> projected;
    for (const StreamEvent& event : received) {
        switch (event.snapshotProjection) {
        case SnapshotProjection::begin:
            projected.emplace();
            continue;
        case SnapshotProjection::commit:
            if (projected)
                live = std::move(*projected);
            projected.reset();
            continue;
        case SnapshotProjection::discard:
            projected.reset();
            continue;
        case SnapshotProjection::none:
            break;
        }
        if (event.phase != StreamPhase::llmDelta)
            continue;
        for (int number : deltaNumbers(event.content))
            (projected ? *projected : live).push_back(number);
    }
    return live;
}

void waitForRealEvents(int ms)
{
    QEventLoop loop;
    QTimer::singleShot(ms, &loop, &QEventLoop::quit);
    loop.exec();
}

} // namespace

QCoro::Task<RunStreamSession> RecordingBackend::startRunStream(RunStart start, std::vector<RunSkillSecretInput>& secrets)
{
    RunStreamSession session = co_await LLMMessageListBackend::startRunStream(std::move(start), secrets);
    session.events = tap(std::move(session.events));
    co_return session;
}

RunStreamSession RecordingBackend::resumeRunStream(const std::string& runId)
{
    RunStreamSession session = LLMMessageListBackend::resumeRunStream(runId);
    session.events = tap(std::move(session.events));
    return session;
}

EventStream<StreamEvent> RecordingBackend::tap(EventStream<StreamEvent> inner)
{
    auto tapped = std::make_shared<StreamTap<StreamEvent>>();
    tapped->inner.emplace(std::move(inner));
    taps_.push_back(tapped);
    std::weak_ptr<StreamTap<StreamEvent>> weak = tapped;
    tapped->controller.setOnListen([this, weak] {
        auto self = weak.lock();
        if (!self)
            return;
        self->subscription = self->inner->listen({
            .onEvent =
                [this, weak](const StreamEvent& event) {
                    received.push_back(event);
                    if (auto self = weak.lock())
                        self->controller.add(event);
                },
            .onError =
                [weak](std::exception_ptr error) {
                    if (auto self = weak.lock())
                        self->controller.addError(error);
                },
            .onDone =
                [weak] {
                    if (auto self = weak.lock())
                        self->controller.close();
                },
        });
    });
    tapped->controller.setOnCancel([weak] {
        if (auto self = weak.lock())
            self->subscription.cancel();
    });
    return tapped->controller.stream();
}

void AgentRestartTest::SetUp()
{
    // Short pauses between events: the long answer streams in about a second.
    agent.setEnvironment(QStringLiteral("FAKE_NODE_AGENT_RUN_EVENT_INTERVAL_MS"), QStringLiteral("2"));
    ASSERT_TRUE(startAgent());
}

void AgentRestartTest::TearDown()
{
    list.setScope(std::nullopt);
    channels.channel.reset();
    agent.stop();
}

bool AgentRestartTest::startAgent()
{
    if (!agent.start())
        return false;
    QFile document(home.filePath(QStringLiteral("fake_node_agent/credentials.json")));
    if (!document.open(QIODevice::ReadOnly))
        return false;
    channels.channel = std::make_shared<LocalClientChannel>(
        LocalChannelCredentials::decode(QString::fromUtf8(document.readAll())), agent.port());
    return true;
}

bool AgentRestartTest::pumpUntil(const std::function<bool()>& done, bool agentUp)
{
    QElapsedTimer real;
    real.start();
    for (;;) {
        QCoreApplication::processEvents();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        if (done())
            return true;
        if (real.elapsed() > kRealLimitMs)
            return false;
        const std::optional<qint64> next = clock.nextDueInMs();
        const bool backoffPending = clock.backoffDueAt && clock.nowMs() < *clock.backoffDueAt;
        // Never into a back-off while the agent is down: the reconnection would meet nobody.
        const bool reachesBackoff = next && backoffPending && clock.nowMs() + *next >= *clock.backoffDueAt;
        const bool publishing = next && *next <= StreamUiUpdateScheduler::kIntervalMs && (agentUp || !reachesBackoff);
        const bool reconnecting = next && agentUp && backoffPending && clock.nowMs() + *next <= *clock.backoffDueAt;
        if (publishing || reconnecting) {
            clock.advance(*next);
            continue;
        }
        waitForRealEvents(2);
    }
}

std::optional<ChatMessage> AgentRestartTest::answer() const
{
    const QList<ChatMessage> messages = list.messages();
    if (messages.isEmpty() || messages.last().role != MessageRole::assistant)
        return std::nullopt;
    return messages.last();
}

LongRunOutcome AgentRestartTest::runLongAnswer(const std::vector<int>& killAtDeltas, bool killAtApproval)
{
    LongRunOutcome result;
    const std::string project = "demo-site";
    const llm::Thread created = waitForTask(service.threads().createUserThread(project,
        "create-" + std::to_string(backend.received.size()), QStringLiteral("长篇任务")));
    EXPECT_FALSE(created.thread_id().empty());
    list.setScope(MessageListScope{QString::fromStdString(project), QString::fromStdString(created.thread_id())});
    waitForTask(waitForLoad(list));

    const std::size_t receivedBefore = backend.received.size();
    const std::size_t backoffsBefore = clock.backoffs.size();
    QMetaObject::Connection watching = QObject::connect(&list, &NotifierBase::changed, &list, [&] {
        for (const ChatMessage& message : list.messages())
            for (const ToolCallInfo& call : message.toolCalls)
                if (!result.toolsSeen.contains(call.id))
                    result.toolsSeen.append(call.id);
    });
    QCoro::Task<void> sending = send(list, kLongQuestion, result.outcome);

    std::optional<QCoro::Task<void>> approving;
    QString approvalFailure;
    const auto shownDeltas = [&] {
        const std::optional<ChatMessage> shown = answer();
        return shown ? int(shown->content.count(QStringLiteral("〔"))) : 0;
    };
    const auto status = [&] {
        const std::optional<ChatMessage> shown = answer();
        return shown ? shown->status : MessageStatus::pending;
    };
    // The answer is done with: completed, failed or cancelled. The send's outcome comes with it,
    // unless the watch gave up and the answer was resumed.
    const auto ended = [&] {
        const MessageStatus now = status();
        return now == MessageStatus::completed || now == MessageStatus::error || now == MessageStatus::cancelled;
    };
    std::function<bool(int)> clearing;
    std::optional<QCoro::Task<bool>> resuming;
    // The answer says that its connection broke: while the watch reconnects it keeps streaming
    // in the interrupted phase with the failure; once the watch gives up its status says so.
    const auto interrupted = [&] {
        const std::optional<ChatMessage> shown = answer();
        return shown && shown->failure
            && (shown->currentPhase == StreamPhase::connectionInterrupted
                || shown->status == MessageStatus::connectionInterrupted);
    };
    // Kills the agent, waits until the answer shows the interruption, starts the agent again
    // and, unless the run waits for the user, until the interruption is cleared.
    // Once the watch has spent its reconnections the answer stays interrupted: the user resumes
    // watching it, which reloads the task and re-attaches to its run.
    const auto killAndRestart = [&](bool waitForClearing) {
        const int deltasBefore = shownDeltas();
        agent.kill();
        ++result.killsDuringRun;
        // A kill that met the run's end has nothing to interrupt.
        if (!pumpUntil([&] { return ended() || interrupted(); }, false)) {
            ADD_FAILURE() << "no interruption shown after the kill at " << deltasBefore << " deltas";
            return false;
        }
        if (interrupted()) {
            ++result.interruptionsShown;
        } else {
            --result.killsDuringRun;
            ++result.killsAfterEnd;
        }
        if (!startAgent()) {
            ADD_FAILURE() << "the agent did not start again";
            return false;
        }
        if (status() == MessageStatus::connectionInterrupted) {
            ++result.resumptions;
            resuming.emplace(list.retryRunObservation());
        }
        return !waitForClearing || clearing(deltasBefore);
    };
    // The interruption is cleared once the answer goes on (a resumed one after it shows again
    // what it had).
    clearing = [&](int deltasBefore) {
        const auto goesOn = [&] { return answer() && !interrupted() && shownDeltas() >= deltasBefore; };
        if (!pumpUntil([&] { return ended() || goesOn(); }, true)) {
            ADD_FAILURE() << "the interruption stayed after the agent was back";
            return false;
        }
        if (goesOn())
            ++result.interruptionsCleared;
        return true;
    };

    std::size_t nextKill = 0;
    bool killedAtApproval = false;
    for (;;) {
        const bool progressed = pumpUntil(
            [&] {
                return ended() || (!approving && status() == MessageStatus::awaitingApproval)
                    || (nextKill < killAtDeltas.size() && shownDeltas() >= killAtDeltas[nextKill]);
            },
            true);
        if (!progressed) {
            ADD_FAILURE() << "the answer stopped at " << shownDeltas() << " deltas";
            break;
        }
        if (ended())
            break;
        if (!approving && status() == MessageStatus::awaitingApproval) {
            // The restarted agent still waits for the decision; the user gives it through the
            // run's approvals while the answer still shows the interruption.
            if (killAtApproval && !killedAtApproval) {
                killedAtApproval = true;
                if (!killAndRestart(false))
                    break;
            }
            approving.emplace(approve(service, project, result.approvalTitle, approvalFailure));
            if (killedAtApproval && !clearing(0))
                break;
            continue;
        }
        ++nextKill;
        if (!killAndRestart(true))
            break;
    }
    if (!pumpUntil([&] { return result.outcome.has_value(); }, true))
        ADD_FAILURE() << "the send did not end";
    QObject::disconnect(watching);
    EXPECT_TRUE(approvalFailure.isEmpty()) << approvalFailure.toStdString();

    if (const std::optional<ChatMessage> shown = answer()) {
        result.status = shown->status;
        result.content = shown->content;
        result.thinking = shown->thinkingContent;
    }
    result.appliedDeltas = appliedDeltas(
        std::vector<StreamEvent>(backend.received.begin() + std::ptrdiff_t(receivedBefore), backend.received.end()));
    result.backoffs.assign(clock.backoffs.begin() + std::ptrdiff_t(backoffsBefore), clock.backoffs.end());
    return result;
}

std::vector<int> pickKillPoints(std::mt19937& random, int count)
{
    // The last two paragraphs stream in a few milliseconds: a kill there may land after the end.
    std::uniform_int_distribution<int> at(1, kDeltaCount - 2 * kLongRunDeltasPerParagraph);
    std::set<int> points;
    while (int(points.size()) < count)
        points.insert(at(random));
    return {points.begin(), points.end()};
}

std::vector<int> deltaNumbers(const QString& text)
{
    static const QRegularExpression numbered(QStringLiteral("〔(\\d+)〕"));
    std::vector<int> numbers;
    for (auto match = numbered.globalMatch(text); match.hasNext();)
        numbers.push_back(match.next().captured(1).toInt());
    return numbers;
}

} // namespace tolvane::test
