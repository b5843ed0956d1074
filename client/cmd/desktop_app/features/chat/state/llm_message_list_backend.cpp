/*
 * Adapts the engine's services to the interface the message list works with. Most methods convert
 * types and forward to the control, run or workspace service; loadMessages does the real work. It
 * joins the persisted history, the reasons why answers were stopped and the placeholders of an
 * unconfirmed start into one list. The service is held by reference and must outlive this object
 * and its running tasks.
 */
#include "features/chat/state/llm_message_list_backend.h"

#include "features/chat/domain/run_event_mapping.h"
#include "features/chat/engine/llm_control_service.h"
#include "features/chat/engine/llm_grpc_service.h"
#include "features/chat/engine/run_watch_exception.h"
#include "features/chat/operations/llm_thread_operations.h"
#include "features/chat/operations/llm_workspace_service.h"
#include "features/chat/state/message_history_loader.h"

#include "core/log/tagged_logger.h"


namespace tolvane {

namespace {

// Only the latest runs can still be going, and only theirs are asked why a stopped answer ended.
constexpr int kResumableRunPage = 20;

// Built at first use, so it does not depend on the order in which globals are initialised.
const TaggedLogger& backendLogger()
{
    static const TaggedLogger backendLogger(QStringLiteral("LLM-Stream"));
    return backendLogger;
}

// What an unconfirmed start shows until it settles: the turn and its interrupted answer. A
// regeneration answers a turn already listed, so it shows the answer only.
QList<ChatMessage> pendingPlaceholders(const PendingRunStart& start)
{
    const QString requestId = QString::fromStdString(start.requestId);
    const QString threadId = QString::fromStdString(start.threadId);
    // The id derives from the request, so repeated loads of the same pending start give the same
    // id: request r1 becomes pending-assistant:r1, and its user turn pending-user:r1.
    ChatMessage answer = ChatMessage::assistantPlaceholder(threadId, QStringLiteral("pending-assistant:") + requestId);
    const RunStartUnconfirmed unconfirmed;   // made for UNAVAILABLE
    // The placeholder starts out streaming in phase init, so the flag, status and phase are all
    // overridden; otherwise the answer would look as if it were still being produced.
    answer = answer.copyWith({.isStreaming = false, .status = MessageStatus::connectionInterrupted,
        .failure = mapStreamFailure(unconfirmed.failure(), true), .currentPhase = StreamPhase::connectionInterrupted});
    if (start.isRegeneration())
        return {answer};
    ChatMessage user = ChatMessage::userTurn(threadId, QString::fromStdString(start.content));
    // Replaces the random id from userTurn, which would differ at every load.
    user.id = QStringLiteral("pending-user:") + requestId;
    return {user, answer};
}

} // namespace

LLMMessageListBackend::LLMMessageListBackend(
    LLMGrpcService& service, VisibleContentFilter visibleContent)
    : service_(service), visibleContent_(std::move(visibleContent))
{
}

QCoro::Task<QList<ChatMessage>> LLMMessageListBackend::loadMessages(MessageListScope scope)
{
    const std::string threadId = scope.threadId.toStdString();
    // Read once before the first wait, so the error handling and the appended placeholders below
    // rest on the same reading.
    const auto pending = service_.control().pendingRunStart(threadId);
    QList<ChatMessage> messages;
    // Named first: GCC 12 destroys a temporary callable in a co_await expression twice.
    MessagePageFetcher fetchPage = [this, threadId](std::optional<std::string> token) {
        return service_.listMessages(token, threadId);
    };
    try {
        messages = co_await loadPersistedMessages(std::move(fetchPage), visibleContent_);
    } catch (...) {
        // With a pending start the failure is swallowed and messages stays empty, so the result is
        // the placeholders alone. Without one there is nothing to show and the caller gets the
        // error.
        if (!pending)
            throw;
    }
    // The extra request for runs is made only when the history has a stopped answer whose reason
    // is not known yet.
    if (awaitsCancellationReason(messages)) {
        // Why an answer stopped is its run's: a history without it still shows the answer.
        std::vector<brivanta::facade::llm::Run> runs;
        try {
            runs = co_await service_.runs().listRuns(threadId, kResumableRunPage);
        } catch (...) {
            backendLogger().w(QStringLiteral("停止的回答未能读取其运行"), {.error = std::current_exception()});
        }
        // After a failed request runs is empty and the history goes on without reasons. Only the
        // latest 20 runs are fetched, so an answer from an older run gets no reason here.
        takeCancellationsFromRuns(messages, runs);
    }
    // Appended last, so the turn stands at the end of the history and its placeholders take no
    // part in the cancellation lookup above.
    if (pending)
        messages.append(pendingPlaceholders(*pending));
    co_return messages;
}

// Answers at once, without a wait, from the same record that loadMessages reads for its
// placeholders.
bool LLMMessageListBackend::hasPendingRunStart(const QString& threadId) const
{
    return service_.control().pendingRunStart(threadId.toStdString()).has_value();
}

QCoro::Task<bool> LLMMessageListBackend::reconcilePendingRunStart(std::string threadId)
{
    co_return co_await service_.control().reconcilePendingRunStart(std::move(threadId));
}

// The secrets stay in the caller's vector and are handed on by reference, so it must live until
// this task has finished.
QCoro::Task<RunStreamSession> LLMMessageListBackend::startRunStream(
    RunStart start, std::vector<RunSkillSecretInput>& secrets)
{
    co_return co_await service_.control().startRunStream(std::move(start), secrets);
}

QCoro::Task<RunStreamSession> LLMMessageListBackend::regenerateRunStream(std::string requestId,
    std::vector<RunSkillSecretInput>& secrets, std::string sourceRunId, std::string threadId, std::string sourceMessage)
{
    co_return co_await service_.control().regenerateRunStream(
        std::move(requestId), secrets, std::move(sourceRunId), std::move(threadId), std::move(sourceMessage));
}

QCoro::Task<std::vector<SkillSecretInputRequirement>> LLMMessageListBackend::runSkillSecretRequirements(
    std::string runId)
{
    co_return co_await service_.control().getRunSkillSecretRequirements(std::move(runId));
}

QCoro::Task<std::vector<RunInfo>> LLMMessageListBackend::listRunInfos(std::string threadId, int pageSize)
{
    co_return co_await service_.workspace().listRuns(std::move(threadId), pageSize);
}

QCoro::Task<void> LLMMessageListBackend::rateMessage(std::string messageId, std::int32_t rating, std::string threadId)
{
    co_await service_.rateMessage(std::move(messageId), rating, std::move(threadId));
}

QCoro::Task<void> LLMMessageListBackend::cancelRun(std::string runId)
{
    co_await service_.control().cancelRun(std::move(runId));
}

// Reads the run and keeps only the ids that tie it to its thread, its user message and its answer.
QCoro::Task<RunMessageIds> LLMMessageListBackend::runMessageIds(std::string runId)
{
    const auto run = co_await service_.runs().getRun(std::move(runId));
    co_return RunMessageIds{QString::fromStdString(run.thread_id()), QString::fromStdString(run.user_message_id()),
        QString::fromStdString(run.assistant_message_id())};
}

QCoro::Task<RunInfo> LLMMessageListBackend::runInfo(std::string runId)
{
    co_return co_await service_.workspace().getRunInfo(std::move(runId));
}

// Uses the same limit of 20 as the history load, so a run further back is not offered for
// resuming.
QCoro::Task<std::vector<brivanta::facade::llm::Run>> LLMMessageListBackend::listRuns(std::string threadId)
{
    co_return co_await service_.runs().listRuns(std::move(threadId), kResumableRunPage);
}

// Not a coroutine: the session is returned directly and the caller has nothing to await before
// using it.
RunStreamSession LLMMessageListBackend::resumeRunStream(const std::string& runId)
{
    return service_.control().resumeRunStream(runId);
}

} // namespace tolvane
