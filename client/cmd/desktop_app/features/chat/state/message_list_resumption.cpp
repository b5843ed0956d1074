/*
 * Picks a run from the thread's listing, opens its event stream and folds the events into one
 * answer of the list until the run ends. What one observation needs sits in a Resumption shared by
 * the stream callbacks, and it owns the list only while its token is the one in
 * activeStreamToken_. finishRecoveredRun gives that ownership up. The notifier can be destroyed or
 * moved to another conversation during a co_await, so the code after one looks at the QPointer
 * before it touches a member.
 */
#include "features/chat/state/message_list_notifier.h"

#include "features/chat/engine/event_stream.h"
#include "features/chat/state/background_run_registry.h"
#include "features/chat/state/message_list_backend.h"
#include "features/chat/state/message_list_support.h"
#include "features/chat/state/resumable_run_selection.h"
#include "features/chat/state/stream_completion.h"

#include <algorithm>

// Re-attaching the list to a run of its thread that is still going, and settling an answer left
// interrupted by an unconfirmed start.

namespace tolvane {

namespace {

namespace llm = brivanta::facade::llm;
using message_list::insertAfterReplaced;
using message_list::isTerminal;
using message_list::logger;
using message_list::removeReplaced;

// The answer a regeneration run replaces: its source run's, when that run is listed with one.
QString regeneratedAnswerId(const llm::Run& run, const std::vector<llm::Run>& runs)
{
    // Empty means there is no old answer to place the new one under or to remove later.
    if (run.branch_kind() != llm::RUN_BRANCH_KIND_REGENERATION || run.parent_run_id().empty())
        return {};
    // With run r2 regenerating r1, and r1 listed with answer a1, the result is a1. It is empty
    // when r1 is not listed or has no answer yet.
    for (const llm::Run& source : runs) {
        if (source.run_id() == run.parent_run_id())
            return QString::fromStdString(source.assistant_message_id());
    }
    return {};
}

} // namespace

// One re-attached observation of a run that was already going.
struct MessageListNotifier::Resumption {
    MessageListScope scope;
    // Starts as the listed or provisional id and changes when the stream names another one, so
    // look the answer up by this field and not by an earlier copy.
    QString answerId;
    // For a regeneration: the answer it replaces once it completes.
    QString replacedAnswerId;
    ChatMessage answer;
    // Carried from event to event, because the handler builds on what earlier events left in it.
    StreamSessionState session;
    // Compared by pointer only; the int inside is never read.
    std::shared_ptr<void> token = std::make_shared<int>(0);
};

// True only when the pending start was prevented and the answer has been settled as cancelled.
// False covers the rest: nothing to settle, a conversation that moved on, a rebuild or an error.
QCoro::Task<bool> MessageListNotifier::retryRunObservation()
{
    QPointer<MessageListNotifier> self(this);
    if (!boundScope_ || !isCurrentScope(*boundScope_) || messages().isEmpty()
        || messages().last().status != MessageStatus::connectionInterrupted)
        co_return false;
    const MessageListScope scope = *boundScope_;
    const QString lastId = messages().last().id;
    // The wait below can outlast the conversation, the list or the interrupted state. The result
    // may be applied only if the same message is still last and still interrupted.
    auto stillSame = [&] {
        if (!self || !isCurrentScope(scope))
            return false;
        const QList<ChatMessage> current = messages();
        return !current.isEmpty() && current.last().id == lastId
            && current.last().status == MessageStatus::connectionInterrupted;
    };
    std::exception_ptr failure;
    try {
        const bool prevented = co_await backend_.reconcilePendingRunStart(scope.threadId.toStdString());
        if (!stillSame())
            co_return false;
        if (prevented) {
            // The old error and failure are cleared explicitly, so the cancelled answer does not
            // go on showing the interruption.
            updateAssistant(lastId, messages().last().copyWith({.isStreaming = false, .status = MessageStatus::cancelled,
                .errorMessage = clearField, .failure = clearField, .currentPhase = StreamPhase::cancelled}));
            co_return true;
        }
        rebuild();
        co_return false;
    } catch (...) {
        failure = std::current_exception();
    }
    // An error that arrives after the answer has changed is dropped, since it no longer describes
    // the last message.
    if (stillSame())
        handleStreamError(failure, messages().last());
    co_return false;
}

QCoro::Task<void> MessageListNotifier::resumeActiveRun(MessageListScope scope, QString backgroundRunId)
{
    QPointer<MessageListNotifier> self(this);
    auto token = std::make_shared<int>(0);
    // A later call replaces this token, so an earlier one still waiting for its listing gives up
    // when it wakes and two calls cannot both attach.
    resumeToken_ = token;
    try {
        if (!isCurrentScope(scope))
            co_return;
        const std::string threadId = scope.threadId.toStdString();
        const std::vector<llm::Run> runs = co_await backend_.listRuns(threadId);
        if (!self || resumeToken_ != token)
            co_return;
        std::optional<llm::Run> background;
        for (const llm::Run& run : runs)
            if (!backgroundRunId.isEmpty() && QString::fromStdString(run.run_id()) == backgroundRunId)
                background = run;
        // The run named by the caller comes first while it is still worth watching. Otherwise the
        // choice is made among all the listed runs.
        std::optional<llm::Run> target = background && shouldWatchRun(*background) ? background
                                                                                     : selectResumableRun(runs);
        if (!target) {
            // The named run is listed but needs no watching, and no other run does. Its result is
            // fetched with the messages before its registry entry goes.
            if (background && isCurrentScope(scope)) {
                co_await reloadCurrentMessages();
                if (self && registry_)
                    registry_->remove(scope.threadId, backgroundRunId);
            }
            co_return;
        }
        // A send whose start is still in flight owns the list already (its token is set before
        // its stream is): the run it starts may be listed by now, and following it here would
        // take the answer from the send, which would end superseded.
        if (!isCurrentScope(scope) || streamSubscription_ || activeStreamToken_ || !state().hasValue())
            co_return;

        auto run = std::make_shared<Resumption>();
        run->scope = scope;
        const QString runId = QString::fromStdString(target->run_id());
        // A run r7 without an answer id gets the provisional id "recovering:r7", which
        // onResumedEvent swaps for the real one when an event brings it.
        run->answerId = target->assistant_message_id().empty() ? QStringLiteral("recovering:") + runId
                                                              : QString::fromStdString(target->assistant_message_id());
        run->replacedAnswerId = regeneratedAnswerId(*target, runs);
        QList<ChatMessage> list = messages();
        const auto found = std::find_if(
            list.cbegin(), list.cend(), [&](const ChatMessage& message) { return message.id == run->answerId; });
        if (found != list.cend()) {
            // An answer already listed is continued from its present content, and the list is not
            // published again.
            run->answer = *found;
        } else {
            run->answer = ChatMessage::assistantPlaceholder(scope.threadId, run->answerId);
            if (target->has_created_at())
                run->answer.timestamp =
                    QDateTime::fromSecsSinceEpoch(target->created_at().seconds(), Qt::UTC).toLocalTime();
            // A regeneration streams in under the answer it replaces.
            insertAfterReplaced(list, run->replacedAnswerId, run->answer);
            publish(std::move(list), true);
        }
        setActiveRunId(runId);
        run->token = std::make_shared<int>(0);
        // Set before the stream is opened, because the callbacks act only for the observation
        // whose token is stored here.
        activeStreamToken_ = run->token;
        setGenerating(true);
        RunStreamSession session = backend_.resumeRunStream(target->run_id());
        // onEvent holds the Resumption strongly and the other two callbacks weakly, so an end or
        // error reported after it is gone does nothing.
        std::weak_ptr<Resumption> weakRun = run;
        streamSubscription_ = std::make_unique<EventStreamSubscription>(session.events.listen({
            .onEvent = [this, self, run](const StreamEvent& event) {
                if (self)
                    onResumedEvent(run, event);
            },
            .onError = [this, self, weakRun](std::exception_ptr error) {
                auto run = weakRun.lock();
                if (!run || !self || !ownsRun(run->scope, run->token))
                    return;
                // The error goes onto the answer while this run still owns the list; finishing
                // first would give up the token and the active run id.
                handleStreamError(error, run->answer);
                finishRecoveredRun(run->scope, run->token);
            },
            .onDone = [this, self, weakRun] {
                // Ends the observation also when the stream closes without a terminal event. After
                // a terminal event the token is already released and this call returns at once.
                if (auto run = weakRun.lock(); run && self)
                    finishRecoveredRun(run->scope, run->token);
            },
        }));
    } catch (...) {
        logger().e(QStringLiteral("恢复活动 Run 失败: project=") + scope.projectId, {.error = std::current_exception()});
        if (self && !activeRunId_.isEmpty())
            finishRecoveredRun(scope, activeStreamToken_);
    }
}

void MessageListNotifier::onResumedEvent(const std::shared_ptr<Resumption>& run, const StreamEvent& event)
{
    // Events still delivered after another stream took the list over must not change its messages.
    if (!ownsRun(run->scope, run->token))
        return;
    // The list entry is renamed before the event is handled. From "recovering:r7" to "m42", for
    // example, the update below looks for m42 and has to find it.
    if (!event.messageId.isEmpty() && event.messageId != run->answerId) {
        const QString localId = run->answerId;
        run->answer = run->answer.copyWith({.id = event.messageId});
        run->answerId = event.messageId;
        adoptMessageIdentity(localId, event.messageId);
    }
    run->answer = handler_.handleEvent(event, run->answer, run->session);
    emit runEventMerged(event);
    // With a projection in the session the answer is not written to the list here, and a terminal
    // phase does not finish the run here; the end of the stream does.
    if (run->session.hasProjection())
        return;
    updateAssistant(run->answerId, run->answer);
    if (!isTerminal(event.phase))
        return;
    // Only a completed regeneration displaces the old answer. After a cancelled or failed one both
    // stay listed.
    if (run->answer.status == MessageStatus::completed) {
        QList<ChatMessage> answered = messages();
        if (removeReplaced(answered, run->replacedAnswerId, run->answerId))
            publish(std::move(answered), true);
    }
    finishRecoveredRun(run->scope, run->token);
}

void MessageListNotifier::finishRecoveredRun(const MessageListScope& scope, const std::shared_ptr<void>& token)
{
    // Lets just the current owner finish, and only once: the token is reset below, so a repeated
    // call for the same observation stops here.
    if (!token || token != activeStreamToken_)
        return;
    // Copied before the member is cleared, as the registry entry is removed by this id further
    // down.
    const QString runId = activeRunId_;
    // The list lets the run go, but the run views stay on it: the announced id is kept.
    activeRunId_.clear();
    activeStreamToken_.reset();
    // The stream has ended or is ending; dropping the handle only stops what is left of it.
    streamSubscription_.reset();
    // Whoever waits for the end of the observation it let go must not wait forever.
    if (auto completion = std::exchange(streamCompletion_, nullptr))
        completion->complete();
    // If the user has moved to another conversation, the stream is released but the registry entry
    // and the generating flag are left alone.
    if (!isCurrentScope(scope))
        return;
    if (registry_)
        registry_->remove(scope.threadId, runId);
    setGenerating(false);
    emit runWorkspaceStale();
}

QCoro::Task<void> MessageListNotifier::reloadCurrentMessages()
{
    if (!boundScope_)
        co_return;
    QPointer<MessageListNotifier> self(this);
    // Copied because boundScope_ may change during the load; messages that arrive for a
    // conversation since left are discarded.
    const MessageListScope scope = *boundScope_;
    QList<ChatMessage> reloaded = co_await backend_.loadMessages(scope);
    if (self && isCurrentScope(scope))
        publish(std::move(reloaded), true);
}

} // namespace tolvane
