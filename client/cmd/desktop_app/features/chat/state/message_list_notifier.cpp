/*
 * Keeps the message list of one chat scope and carries a run's streamed answer into it. A scope
 * change goes through rebuild and load, which reads the history and only then sets boundScope_.
 * Sending ends in consumeNewRun, which shows the turn at once, starts the run, follows its events
 * and settles one outcome. The identity of activeStreamToken_ decides who may write, while
 * streamCompletion_ wakes the waiting consumption. Code resumed after a wait checks the list,
 * scope or token again, because a rebuild or cancel may have come in between.
 */
#include "features/chat/state/message_list_notifier.h"

#include "core/log/tagged_logger.h"
#include "core/utils/app_errors.h"
#include "core/services/common_public_failure.h"
#include "core/services/public_error_message.h"
#include "features/chat/domain/run_event_mapping.h"
#include "features/chat/engine/run_watch_exception.h"
#include "features/chat/state/background_run_registry.h"
#include "features/chat/state/conversation_projects.h"
#include "features/chat/state/message_identity.h"
#include "features/chat/state/message_list_backend.h"
#include "features/chat/state/message_list_support.h"
#include "features/chat/state/stream_completion.h"
#include "features/chat/state/stream_event_handler.h"
#include "features/chat/state/stream_ui_update_scheduler.h"

#include <QUuid>

#include <algorithm>

namespace tolvane {

namespace {

namespace common = brivanta::client::common;
using message_list::errorAs;
using message_list::isTerminal;
using message_list::logger;
using message_list::outcomeOfPhase;
using message_list::removeReplaced;
using message_list::restoreReplaced;
using message_list::SecretWiper;
using message_list::takeReplacedPlace;

// Drops the error text, so that an interrupted answer is described by its status and failure
// alone.
ChatMessage interruptedMessage(const ChatMessage& message, std::optional<AgentFailureInfo> failure)
{
    return message.copyWith({.isStreaming = false, .status = MessageStatus::connectionInterrupted,
        .errorMessage = clearField, .failure = failure, .currentPhase = StreamPhase::connectionInterrupted});
}

// Made mutable, so that a list nobody else holds may be taken over (takeOrCopyMessages).
MessageListValue newMessageList(QList<ChatMessage> messages = {})
{
    return std::make_shared<QList<ChatMessage>>(std::move(messages));
}

} // namespace

// One local run consumption. Its token is the identity that ownership checks compare.
struct MessageListNotifier::Consumption {
    MessageListScope scope;
    QString userMessageId;
    // The answer's present id: the placeholder's at first, then the one the events carry.
    QString assistantId;
    // Keeps the placeholder's id after assistantId has moved on, for the later lookup of the run's
    // message ids.
    QString initialAssistantId;
    ChatMessage answer;
    StreamSessionState session;
    StreamUiUpdateScheduler scheduler;
    std::optional<MessageSendOutcome> outcome;
    // Limits the lookup of the run's message ids to one for each consumption.
    bool messageIdsRequested = false;
    std::shared_ptr<void> token = std::make_shared<int>(0);
    std::string runId;
    // Awaited by consumeNewRun. streamCompletion_ points to it while the run is followed, so the
    // list can end the wait.
    StreamCompletion completion;

    // The first outcome stands: after a completed phase, a stream error that settles failed
    // changes nothing.
    void settle(MessageSendOutcome value)
    {
        if (!outcome)
            outcome = value;
    }
};

// An exhausted traffic quota becomes a structured failure that offers a retry and carries no text.
// Other errors get their public text and no failure, so one answer does not show both.
ChatMessage buildStreamErrorMessage(const ChatMessage& message, std::exception_ptr error)
{
    const auto* common = errorAs<CommonPublicFailure>(error);
    const bool quota = common && common->code == common::ERROR_CODE_RELAY_TRAFFIC_QUOTA_EXCEEDED;
    ChatMessageChanges changes{.isStreaming = false, .status = MessageStatus::error,
        .currentPhase = StreamPhase::error, .currentStep = clearField, .subAgentInfo = clearField,
        .userQuestion = clearField};
    if (quota) {
        changes.errorMessage = clearField;
        changes.failure = AgentFailureInfo{.code = common::ERROR_CODE_RELAY_TRAFFIC_QUOTA_EXCEEDED,
            .origin = AgentFailureOrigin::network, .recoveryAction = AgentRecoveryAction::retryRun,
            .retryableWithoutChanges = true};
    } else {
        changes.errorMessage = publicErrorMessage(error);
        changes.failure = clearField;
    }
    return message.copyWith(changes);
}

MessageListNotifier::MessageListNotifier(
    MessageListBackend& backend, BackgroundRunRegistry& registry, VisibleContentFilter visibleContent, QObject* parent)
    : Notifier(AsyncValue<MessageListValue>::data(newMessageList()))
    , backend_(backend)
    , registry_(&registry)
    , handler_(std::move(visibleContent))
{
    setParent(parent);
    // Starts as an empty, loaded list; history is read only once setScope names a thread.
    connect(&registry, &NotifierBase::changed, this, &MessageListNotifier::onRegistryChanged);
}

void MessageListNotifier::onRegistryChanged()
{
    if (!currentScope_ || !registry_)
        return;
    // Rebuilds only when this thread's background run differs from the one seen at the last
    // rebuild; changes to other threads leave the two ids equal.
    if (registry_->state().value(currentScope_->threadId).runId != watchedBackgroundRunId_)
        rebuild();
}

MessageListNotifier::~MessageListNotifier()
{
    // The stream is let go without a word: the run's holders were reset when this list was
    // disposed, and nothing may hear a list that is being destroyed. The waiting send resumes on a
    // later turn (its wait is a queued signal) and finds the list gone.
    resumeToken_.reset();
    if (auto subscription = std::exchange(streamSubscription_, nullptr))
        subscription->cancel();
    activeStreamToken_.reset();
    if (auto completion = std::exchange(streamCompletion_, nullptr))
        completion->complete();
}

QList<ChatMessage> MessageListNotifier::messages() const
{
    // Empty while the state holds no value, so callers that must tell an empty thread from a
    // missing one ask the state.
    return state().hasValue() && state().value() ? *state().value() : QList<ChatMessage>{};
}

void MessageListNotifier::setScope(std::optional<MessageListScope> scope)
{
    if (scope == currentScope_)
        return;
    currentScope_ = std::move(scope);
    rebuild();
}

void MessageListNotifier::rebuild()
{
    // Unbound first, so isCurrentScope is false for a consumption that wakes during the detach.
    // The previous scope is kept because the running run has to be recorded under its own thread.
    const auto previous = std::exchange(boundScope_, std::nullopt);
    detachLocalStream(previous);
    setGenerating(false);
    // Numbers this load. If load 1 is still reading when a second rebuild starts load 2, the
    // result of load 1 is dropped.
    const quint64 generation = ++buildGeneration_;
    // Read after the detach, which may itself have just put a run into the registry.
    watchedBackgroundRunId_ =
        currentScope_ && registry_ ? registry_->state().value(currentScope_->threadId).runId : QString();
    if (!currentScope_) {
        messageIndex_.clear();
        setState(AsyncValue<MessageListValue>::data(newMessageList()));
        return;
    }
    setState(state().toLoading());
    load(*currentScope_, generation);
}

// Reads the history for one rebuild. On failure the scope stays unbound, so sendTurn answers
// notStarted until a later load succeeds.
QCoro::Task<void> MessageListNotifier::load(MessageListScope scope, quint64 generation)
{
    QPointer<MessageListNotifier> self(this);
    std::exception_ptr failure;
    QList<ChatMessage> loaded;
    try {
        loaded = co_await backend_.loadMessages(scope);
    } catch (...) {
        failure = std::current_exception();
    }
    if (!self || generation != buildGeneration_)
        co_return;
    if (failure) {
        setState(state().toError(failure));
        co_return;
    }
    if (currentScope_ != scope) {
        publish(std::move(loaded), true);
        co_return;
    }
    // Bound before publishing, so whoever reacts to the new list already finds the scope current.
    boundScope_ = scope;
    publish(std::move(loaded), true);
    // While a start on the thread is unresolved, no resumption is begun from here.
    if (!backend_.hasPendingRunStart(scope.threadId)) {
        const QString backgroundRunId = registry_ ? registry_->state().value(scope.threadId).runId : QString();
        resumeActiveRun(scope, backgroundRunId);
    }
    if (isCurrentScope(scope))
        emit historyLoaded(scope);
}

bool MessageListNotifier::isCurrentScope(const MessageListScope& scope) const
{
    // The whole scope, not only the project: a consumer must not write into another thread of it.
    return currentScope_ == scope && boundScope_ == scope;
}

// The null test matters: when no stream is active the stored token is null, and a null argument
// would otherwise compare equal to it.
bool MessageListNotifier::ownsRun(const MessageListScope& scope, const std::shared_ptr<void>& token) const
{
    return isCurrentScope(scope) && token && token == activeStreamToken_;
}

// `reindex` may be false only when no id and no position changed, as when one message is replaced
// in place.
void MessageListNotifier::publish(QList<ChatMessage> messages, bool reindex)
{
    if (reindex)
        rebuildIndex(messages);
    setState(AsyncValue<MessageListValue>::data(newMessageList(std::move(messages))));
}

void MessageListNotifier::clearMessages()
{
    publish({}, true);
    if (projects_ && boundScope_)
        projects_->updateMessageCount(boundScope_->projectId, 0);
}

void MessageListNotifier::rebuildIndex(const QList<ChatMessage>& messages)
{
    messageIndex_.clear();
    for (qsizetype i = 0; i < messages.size(); ++i)
        messageIndex_.insert(messages[i].id, i);
}

// Replaces one message by id, and does nothing when the id is not listed. The index is only a
// hint: if it says 3 but another message stands there, it is rebuilt once and asked again.
void MessageListNotifier::updateAssistant(const QString& messageId, const ChatMessage& message)
{
    if (!state().hasValue() || !state().value())
        return;
    const QList<ChatMessage>& current = *state().value();
    auto positionOk = [&](qsizetype at) { return at >= 0 && at < current.size() && current[at].id == messageId; };
    qsizetype at = messageIndex_.value(messageId, -1);
    if (!positionOk(at)) {
        rebuildIndex(current);
        at = messageIndex_.value(messageId, -1);
        if (!positionOk(at))
            return;
    }
    // `current` must not be read after this, since its messages may have been moved out. The
    // position is therefore settled before.
    QList<ChatMessage> next = takeOrCopyMessages();
    next[at] = message;
    publish(std::move(next), false);
}

QList<ChatMessage> MessageListNotifier::takeOrCopyMessages()
{
    // Copying the list would copy every message of a long conversation on each publication of a
    // streaming answer. When no one else holds the published value it is taken over instead; the
    // state is replaced right after, so the emptied value is never seen.
    const MessageListValue& current = state().value();
    if (current.use_count() == 1)
        return std::move(const_cast<QList<ChatMessage>&>(*current));
    return *current;
}

void MessageListNotifier::adoptMessageIdentity(const QString& localId, const QString& stableId)
{
    if (!state().hasValue() || !state().value() || stableId.isEmpty() || stableId == localId)
        return;
    const QList<ChatMessage>& current = *state().value();
    QList<ChatMessage> adopted = adoptStableMessageIdentity(current, stableId, localId);
    // The same size without the stable id means the local message was not found, so nothing is
    // published. Replacing L by S in [L] also keeps the size, but S is then present.
    if (adopted.size() == current.size() && std::none_of(adopted.cbegin(), adopted.cend(),
                                                [&](const ChatMessage& m) { return m.id == stableId; }))
        return;
    publish(std::move(adopted), true);
}

// Started from onRunEvent without being awaited, so the arguments are taken by value. A failure is
// only logged, and the messages keep the ids they have.
QCoro::Task<void> MessageListNotifier::adoptRunMessageIdentities(
    MessageListScope scope, std::string runId, QString assistantLocalId, QString userLocalId)
{
    QPointer<MessageListNotifier> self(this);
    try {
        const RunMessageIds ids = co_await backend_.runMessageIds(runId);
        // Both the run's thread and the current scope must still match, because the ids would
        // otherwise be applied to another thread's list.
        if (!self || ids.threadId != scope.threadId || !isCurrentScope(scope))
            co_return;
        adoptMessageIdentity(userLocalId, ids.userMessageId);
        // onRunEvent has already adopted the answer's id when it was the first to name it; the
        // local id is then not found and the messages stay as they are.
        adoptMessageIdentity(assistantLocalId, ids.assistantMessageId);
    } catch (...) {
        logger().w(QStringLiteral("收敛 Run 消息 ID 失败: run=") + QString::fromStdString(runId),
            {.error = std::current_exception()});
    }
}

void MessageListNotifier::handleStreamError(std::exception_ptr error, const ChatMessage& message)
{
    logger().e(QStringLiteral("[CATCH] 流式对话异常"), {.error = error});
    ChatMessage failed;
    // A failure to watch the run is shown as a broken connection, any other error as a failed
    // answer.
    if (const auto* watch = errorAs<RunWatchException>(error))
        failed = interruptedMessage(message, mapStreamFailure(watch->failure(), true));
    else
        failed = buildStreamErrorMessage(message, error);
    updateAssistant(message.id, failed);
}

// Lets the followed run go without cancelling it at the node agent. With a previous scope the run
// is handed to the background registry; with nullopt it is not, which is what callers that follow
// the run themselves pass.
void MessageListNotifier::detachLocalStream(const std::optional<MessageListScope>& previousScope)
{
    // Comes before the run id is cleared below, since the registry entry needs it.
    if (previousScope && !activeRunId_.isEmpty())
        trackBackgroundRun(*previousScope, activeRunId_);
    resumeToken_.reset();
    auto completion = std::exchange(streamCompletion_, nullptr);
    if (auto subscription = std::exchange(streamSubscription_, nullptr))
        subscription->cancel();
    setActiveRunId({});
    activeStreamToken_.reset();
    // Last: the waiting send resumes right here and must find the run already let go.
    if (completion)
        completion->complete();
}

// The signal is sent only when the id differs from the last one announced, and after the member is
// set, so a listener that reads it finds the new id.
void MessageListNotifier::setActiveRunId(const QString& runId)
{
    activeRunId_ = runId;
    if (runId == announcedRunId_)
        return;
    announcedRunId_ = runId;
    emit activeRunIdChanged(runId);
}

void MessageListNotifier::trackBackgroundRun(const MessageListScope& scope, const QString& runId)
{
    if (runId.isEmpty() || !registry_)
        return;
    registry_->track({scope.projectId, scope.threadId, runId});
}

void MessageListNotifier::setGenerating(bool generating)
{
    if (generating_ == generating)
        return;
    generating_ = generating;
    emit generatingChanged(generating);
}

// The secrets are held by reference across the waits, so the caller must keep the vector alive
// until the task ends.
QCoro::Task<MessageSendOutcome> MessageListNotifier::sendMessage(
    QString text, std::vector<brivanta::facade::llm::Attachment> attachments,
    std::vector<RunSkillSecretInput>& skillSecrets)
{
    // Named values: GCC 12 destroys a braced temporary inside co_await twice.
    RunInputBinding typed;
    TurnOptions options;
    options.attachments = std::move(attachments);
    auto sending = sendTurn(std::move(text), std::move(typed), skillSecrets, std::move(options));
    co_return co_await std::move(sending);
}

QCoro::Task<MessageSendOutcome> MessageListNotifier::sendVoiceMessage(
    QString text, RunInputBinding binding, std::vector<RunSkillSecretInput>& skillSecrets)
{
    if (binding.origin != RunInputOrigin::voice || !binding.isValid()) {
        // Covers the refusal, where sendTurn and its own wiper are not reached.
        SecretWiper wiper(skillSecrets);
        throw ArgumentError(QStringLiteral("inputBinding"));
    }
    auto sending = sendTurn(std::move(text), std::move(binding), skillSecrets, TurnOptions());
    co_return co_await std::move(sending);
}

// Builds the shown user message and the start request from one text, then leaves the rest to
// consumeNewRun. The two early returns come before anything is shown, so the list is unchanged
// after notStarted or awaitingConfirmation.
QCoro::Task<MessageSendOutcome> MessageListNotifier::sendTurn(
    QString text, RunInputBinding binding, std::vector<RunSkillSecretInput>& skillSecrets, TurnOptions options)
{
    SecretWiper wiper(skillSecrets);
    if (!state().hasValue() || !currentScope_ || currentScope_ != boundScope_)
        co_return MessageSendOutcome::notStarted;
    const MessageListScope scope = *currentScope_;
    if (backend_.hasPendingRunStart(scope.threadId))
        co_return MessageSendOutcome::awaitingConfirmation;

    QStringList names;
    for (const auto& attachment : options.attachments)
        names.append(QString::fromStdString(attachment.name()));
    // "Hi" with a.pdf and b.png is shown as "Hi" and a second line naming "a.pdf, b.png". The
    // request below takes the bare text, because the attachments travel separately.
    const QString content =
        names.isEmpty() ? text : text + QStringLiteral("\n📎 ") + names.join(QStringLiteral(", "));
    ChatMessage user = ChatMessage::userTurn(scope.threadId, content,
        names.isEmpty() ? std::nullopt : std::optional<QStringList>(names));

    RunStart start;
    start.threadId = scope.threadId.toStdString();
    start.message = text.toStdString();
    start.requestId = QUuid::createUuid().toString(QUuid::WithoutBraces).toStdString();
    // The names had to be read before this move.
    start.attachments = std::move(options.attachments);
    start.inputBinding = std::move(binding);
    if (runChoices_)
        runChoices_(scope, start);
    // Applied after runChoices_, so the caller's provider wins over the chosen one. An empty
    // override counts as none.
    if (options.providerIdOverride && !options.providerIdOverride->isEmpty())
        start.providerIdOverride = options.providerIdOverride->toStdString();
    RunStarter starter = [backend = &backend_, start = std::move(start)](std::vector<RunSkillSecretInput>& secrets) {
        return backend->startRunStream(start, secrets);
    };
    auto consuming = consumeNewRun(scope, std::move(starter), std::move(user), skillSecrets, std::move(options.onStarted));
    co_return co_await std::move(consuming);
}

// Runs one start from the optimistic list to its outcome. Without a replaced answer the user turn
// and a placeholder are appended; with one, the placeholder takes that answer's place and the turn
// on screen stays. It throws only when an owned start definitely failed.
QCoro::Task<MessageSendOutcome> MessageListNotifier::consumeNewRun(MessageListScope scope, RunStarter start,
    ChatMessage user, std::vector<RunSkillSecretInput>& secrets, RunStarted onStarted, QString replacedAnswerId)
{
    QPointer<MessageListNotifier> self(this);
    // Raised before the first wait, so regenerateMessage refuses while the start is still under
    // way.
    setGenerating(true);
    auto run = std::make_shared<Consumption>();
    run->scope = scope;
    run->userMessageId = user.id;
    run->answer = ChatMessage::assistantPlaceholder(scope.threadId);
    run->assistantId = run->initialAssistantId = run->answer.id;

    // The list to return to when the start definitely fails.
    const QList<ChatMessage> before = messages();
    QList<ChatMessage> optimistic = before;
    std::optional<ChatMessage> replaced;
    if (replacedAnswerId.isEmpty()) {
        optimistic.append(user);
        optimistic.append(run->answer);
    } else {
        replaced = takeReplacedPlace(optimistic, replacedAnswerId, run->answer);
    }
    publish(std::move(optimistic), true);
    // The answer the new one stands in for comes back unless the new one completes.
    const auto putBackReplaced = [this, &replaced, run] {
        if (!replaced || !state().hasValue())
            return;
        QList<ChatMessage> shown = messages();
        if (restoreReplaced(shown, *replaced, run->assistantId))
            publish(std::move(shown), true);
    };
    // Set before the start is awaited: if the list is rebuilt or cancelled meanwhile, ownsRun is
    // false when the start returns.
    activeStreamToken_ = run->token;

    std::optional<RunStreamSession> session;
    std::exception_ptr startError;
    // The error is stored and handled after the block, because co_await is not allowed inside a
    // catch handler and one path below has to wait.
    try {
        auto starting = start(secrets);
        session.emplace(co_await std::move(starting));
    } catch (...) {
        startError = std::current_exception();
    }
    if (!self)
        co_return MessageSendOutcome::superseded;

    if (startError) {
        run->scheduler.cancel();
        const bool owned = ownsRun(scope, run->token);
        if (isCurrentScope(scope)) {
            // An unconfirmed start may have created a run, so the turn stays on screen with an
            // error and the outcome is interrupted. A definite failure puts the earlier list back
            // and is thrown, except that a notFound refreshes the projects and returns notStarted.
            if (owned && errorAs<RunStartUnconfirmed>(startError)) {
                run->settle(MessageSendOutcome::interrupted);
                handleStreamError(startError, run->answer);
                putBackReplaced();
            } else if (owned) {
                activeStreamToken_.reset();
                publish(before, true);
                const auto* common = errorAs<CommonPublicFailure>(startError);
                if (common && common->kind == CommonPublicFailureKind::notFound) {
                    // Lowered before the refresh is awaited; nothing of the list is touched after
                    // that wait.
                    setGenerating(false);
                    if (projects_)
                        co_await projects_->refreshProjects();
                    co_return MessageSendOutcome::notStarted;
                }
                setGenerating(false);
                std::rethrow_exception(startError);
            } else {
                run->settle(MessageSendOutcome::failed);
            }
        }
        // Takes effect only when the scope is no longer current, since the branches above have
        // settled their outcomes already.
        run->settle(MessageSendOutcome::superseded);
        if (run->token == activeStreamToken_) {
            activeStreamToken_.reset();
            if (isCurrentScope(scope))
                setGenerating(false);
        }
        co_return *run->outcome;
    }

    run->runId = session->runId;
    // The run exists, but the list has moved on or let it go during the start. It is recorded as a
    // background run instead of being followed.
    if (!ownsRun(scope, run->token)) {
        trackBackgroundRun(scope, QString::fromStdString(run->runId));
        co_return MessageSendOutcome::superseded;
    }
    setActiveRunId(QString::fromStdString(run->runId));
    streamCompletion_ = &run->completion;
    std::weak_ptr<Consumption> weakRun = run;
    // The handlers hold the consumption weakly; this coroutine's frame keeps it alive while it
    // waits.
    streamSubscription_ = std::make_unique<EventStreamSubscription>(session->events.listen({
        .onEvent = [this, self, weakRun](const StreamEvent& event) {
            if (auto run = weakRun.lock(); run && self)
                onRunEvent(run, event);
        },
        .onError = [this, self, weakRun](std::exception_ptr error) {
            auto run = weakRun.lock();
            if (!run || !self)
                return;
            if (ownsRun(run->scope, run->token)) {
                run->settle(errorAs<RunWatchException>(error) ? MessageSendOutcome::interrupted
                                                               : MessageSendOutcome::failed);
                run->scheduler.cancel();
                handleStreamError(error, run->answer);
            }
            // Completed even when the run is no longer owned, because the coroutine below would
            // otherwise go on waiting.
            run->completion.complete();
        },
        .onDone = [this, self, weakRun] {
            auto run = weakRun.lock();
            if (!run || !self)
                return;
            // Shows the last merged answer before the wait ends. No outcome is settled here, so a
            // stream that closes without a final phase gets its outcome below.
            if (ownsRun(run->scope, run->token))
                run->scheduler.flushPending();
            run->completion.complete();
        },
    }));
    if (onStarted) {
        // Gives the caller the run id and a way to take the run over. Calling it after the list or
        // the consumption is gone does nothing.
        onStarted(activeRunId_, [self, weakRun] {
            if (auto owner = weakRun.lock(); owner && self)
                self->detachRun(owner);
        });
    }
    co_await run->completion.wait();
    if (!self)
        co_return run->outcome.value_or(MessageSendOutcome::superseded);

    // Every way out of a started consumption.
    const bool owned = run->token == activeStreamToken_;
    const bool current = isCurrentScope(scope);
    // Reached when the stream ended without a final phase: a cancelled token gives cancelled, a
    // list still on this scope gives interrupted, and one that moved away gives superseded.
    if (!run->outcome) {
        if (run->token == cancelledStreamToken_)
            run->outcome = MessageSendOutcome::cancelled;
        else
            run->outcome = current ? MessageSendOutcome::interrupted : MessageSendOutcome::superseded;
    }
    if (*run->outcome == MessageSendOutcome::superseded)
        trackBackgroundRun(scope, QString::fromStdString(run->runId));
    // The scheduled update checks ownership itself, so flushing after a detach writes nothing into
    // the list.
    run->scheduler.flushPending();
    run->scheduler.cancel();
    if (streamCompletion_ == &run->completion)
        streamCompletion_ = nullptr;
    // If the token is gone, whoever released it has already lowered the generating state, and the
    // members may belong to a newer run.
    if (owned) {
        if (auto subscription = std::exchange(streamSubscription_, nullptr))
            subscription->cancel();
        setActiveRunId({});
        activeStreamToken_.reset();
        if (current) {
            // A node agent that wrote the new answer under the old one's id already merged the two.
            if (*run->outcome == MessageSendOutcome::completed && state().hasValue()) {
                QList<ChatMessage> answered = messages();
                if (removeReplaced(answered, replacedAnswerId, run->assistantId))
                    publish(std::move(answered), true);
            } else if (*run->outcome != MessageSendOutcome::completed) {
                putBackReplaced();
            }
            setGenerating(false);
            if (projects_ && state().hasValue())
                projects_->updateMessageCount(scope.projectId, int(messages().size()));
            // Sent last, so a listener finds the list idle and the final answer in place.
            if (*run->outcome == MessageSendOutcome::completed)
                emit runCompleted(scope);
        }
    }
    if (cancelledStreamToken_ == run->token)
        cancelledStreamToken_.reset();
    co_return *run->outcome;
}

// Takes one event of the followed run: settle the outcome, adopt the id, merge, publish, and wake
// the waiting coroutine at a terminal phase. Waking comes last, so the final event is merged
// before consumeNewRun flushes the scheduler.
void MessageListNotifier::onRunEvent(const std::shared_ptr<Consumption>& run, const StreamEvent& event)
{
    if (!ownsRun(run->scope, run->token))
        return;
    if (auto outcome = outcomeOfPhase(event.phase))
        run->settle(*outcome);
    // The placeholder's id gives way to the node agent's. If the placeholder is p and the event
    // names m, the answer, assistantId and the list entry all become m before the merge, and
    // updates then look for m.
    if (!event.messageId.isEmpty() && event.messageId != run->assistantId) {
        const QString localId = run->assistantId;
        run->answer = run->answer.copyWith({.id = event.messageId});
        run->assistantId = event.messageId;
        adoptMessageIdentity(localId, event.messageId);
    }
    // The first event with an id shows that the messages can be named; the lookup also brings the
    // user turn's id, which the event does not tell apart.
    if (!event.messageId.isEmpty() && !run->messageIdsRequested) {
        run->messageIdsRequested = true;
        adoptRunMessageIdentities(run->scope, run->runId, run->initialAssistantId, run->userMessageId);
    }
    run->answer = handler_.handleEvent(event, run->answer, run->session);
    emit runEventMerged(event);
    // With a projection in the session the answer is merged and the event announced, but the list
    // is not updated from here.
    if (!run->session.hasProjection()) {
        QPointer<MessageListNotifier> self(this);
        std::weak_ptr<Consumption> weakRun = run;
        // May run after this method has returned, so ownership and the answer's id are read again
        // at that time.
        run->scheduler.publishAfter(event, run->answer, [self, weakRun](const ChatMessage& message) {
            auto owner = weakRun.lock();
            if (self && owner && self->ownsRun(owner->scope, owner->token))
                self->updateAssistant(owner->assistantId, message);
        });
    }
    if (isTerminal(event.phase))
        run->completion.complete();
}

// Hands the run over to the caller that was given the detach callback. It does nothing once the
// list follows another run or none.
void MessageListNotifier::detachRun(const std::shared_ptr<Consumption>& run)
{
    if (!ownsRun(run->scope, run->token) || activeRunId_ != QString::fromStdString(run->runId))
        return;
    run->scheduler.flushPending();
    // An answer whose outcome is already known keeps its final look; only an unfinished one is
    // marked as interrupted.
    if (!run->outcome) {
        updateAssistant(run->assistantId, run->answer.copyWith({.isStreaming = false,
            .status = MessageStatus::connectionInterrupted, .currentPhase = StreamPhase::connectionInterrupted}));
    }
    // Settled before the wait is ended, so consumeNewRun returns interrupted and does not record
    // the run as a background one.
    run->settle(MessageSendOutcome::interrupted);
    setGenerating(false);
    // The caller follows the run from here; it is not a background run of the list.
    detachLocalStream(std::nullopt);
}

// Asks the node agent first and changes the list only after it has agreed; if the request fails,
// the error is thrown and the answer goes on streaming. Without a run id the start is still under
// way, so only the local side is released.
QCoro::Task<void> MessageListNotifier::cancelGeneration()
{
    QPointer<MessageListNotifier> self(this);
    const QString runId = activeRunId_;
    const auto token = activeStreamToken_;
    const auto scope = boundScope_;
    const EventStreamSubscription* subscription = streamSubscription_.get();
    // Compares with what was active before the wait. If the run ended or another began meanwhile,
    // nothing here may be cancelled.
    auto stillSame = [&] {
        return self && boundScope_ == scope && activeStreamToken_ == token && streamSubscription_.get() == subscription;
    };
    if (!runId.isEmpty()) {
        try {
            const std::string id = runId.toStdString();
            co_await backend_.cancelRun(id);
        } catch (...) {
            logger().w(QStringLiteral("cancelGeneration: authoritative CancelRun failed"),
                {.error = std::current_exception()});
            throw;
        }
    }
    if (!stillSame())
        co_return;
    // Marked before the wait is completed, so consumeNewRun can tell a cancel from a lost stream.
    cancelledStreamToken_ = token;
    if (auto owned = std::exchange(streamSubscription_, nullptr))
        owned->cancel();
    auto completion = std::exchange(streamCompletion_, nullptr);
    setActiveRunId({});
    activeStreamToken_.reset();
    setGenerating(false);
    QList<ChatMessage> list = messages();
    // Searched from the end, so the latest streaming answer is the one marked, and only that one.
    for (qsizetype i = list.size() - 1; i >= 0; --i) {
        if (list[i].role == MessageRole::assistant && list[i].isStreaming) {
            // The stream that would have told why ends here, before its last event: the node
            // agent took the user's stop, and the answer says so.
            const RunCancellation why{RunCancellationReason::userRequested};
            list[i] = list[i].copyWith({.isStreaming = false, .status = MessageStatus::cancelled,
                .errorMessage = clearField, .currentPhase = StreamPhase::cancelled, .currentStep = clearField,
                .subAgentInfo = clearField, .userQuestion = clearField, .cancellation = why});
            publish(std::move(list), false);
            break;
        }
    }
    // Done last: the resumed send then finds its token released and leaves the cancelled answer as
    // it was written here.
    if (completion)
        completion->complete();
}

} // namespace tolvane
