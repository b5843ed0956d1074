// The message list following a run that the node agent started for a cloud voice input. It takes
// the list's one observation token, so the list's own resumption and this observation never
// follow the same run twice, and whichever detaches the other makes it give up.

#include "features/chat/state/message_list_notifier.h"

#include "core/async/guarded_launch.h"
#include "core/utils/app_errors.h"
#include "features/chat/engine/event_stream.h"
#include "features/chat/state/message_list_backend.h"
#include "features/chat/state/message_list_support.h"
#include "features/chat/state/stream_completion.h"

#include <QPointer>

#include <algorithm>

namespace tolvane {

namespace {

using message_list::logger;
using message_list::outcomeOfPhase;

// Kept out of coroutine bodies (GCC 12 mis-compiles string literals there).
[[noreturn]] void throwStale() { throw StateError(QStringLiteral("云语音工作区已失效")); }
[[noreturn]] void throwRunMismatch() { throw StateError(QStringLiteral("云语音 Run 与原输入身份不一致")); }
[[noreturn]] void throwNoAudioInput() { throw StateError(QStringLiteral("云语音 Run 缺少持久音频输入")); }
[[noreturn]] void throwAudioMismatch() { throw StateError(QStringLiteral("云语音 Run 与原音频输入不一致")); }

// Compares the session, its generation and the input turn; the origin is left out of the
// comparison.
bool sameInput(const RunInputBinding& a, const RunInputBinding& b)
{
    return a.mediaSessionId == b.mediaSessionId && a.mediaSessionGeneration == b.mediaSessionGeneration
        && a.inputTurnId == b.inputTurnId;
}

// Rebuilds the binding from the user message as the list holds it. An empty id, an unlisted
// message or one without native audio gives nullopt.
std::optional<RunInputBinding> recordedAudioInput(const QList<ChatMessage>& messages, const QString& userMessageId)
{
    const auto user = std::find_if(messages.cbegin(), messages.cend(),
        [&](const ChatMessage& message) { return message.id == userMessageId && message.nativeAudio; });
    if (userMessageId.isEmpty() || user == messages.cend()) {
        return std::nullopt;
    }
    const NativeAudioMessage& audio = *user->nativeAudio;
    return RunInputBinding{RunInputOrigin::nativeAudio, audio.mediaSessionId.toStdString(),
        audio.mediaSessionGeneration.toStdString(), audio.inputTurnId.toStdString()};
}

// The run's user message must be the persisted audio input that the voice turn committed.
RunInputBinding checkedAudioInput(
    const std::function<bool()>& stillCurrent, const QList<ChatMessage>& messages, const RunInfo& info,
    const RunInputBinding& expected)
{
    // Asked first, because a list that moved to another thread during the refresh would otherwise
    // be reported as lacking the audio input.
    if (!stillCurrent()) {
        throwStale();
    }
    const std::optional<RunInputBinding> input = recordedAudioInput(messages, info.userMessageId);
    if (!input) {
        throwNoAudioInput();
    }
    // The answer id is required too: the observation finds its list entry and checks its events by
    // it.
    if (!input->isValid() || !sameInput(*input, expected) || info.assistantMessageId.isEmpty()) {
        throwAudioMismatch();
    }
    return *input;
}

} // namespace

// One observation, shared by the stream handlers, the receipt's release and the waiting coroutine.
// Its token is compared with activeStreamToken_ to tell whether it still owns the list's stream.
struct MessageListNotifier::CloudObservation {
    MessageListScope scope;
    QString runId;
    QString answerId;
    ChatMessage answer;
    StreamSessionState session;
    std::function<bool()> stillCurrent;
    std::shared_ptr<void> token = std::make_shared<int>(0);
    // Completed by this observation's end, or by the list when it lets the run go.
    StreamCompletion completion;
    // Held by its own pointer so that the receipt can wait for it after the observation itself is
    // gone.
    std::shared_ptr<OneShot<MessageSendOutcome>> outcome = std::make_shared<OneShot<MessageSendOutcome>>();
    // Set by the first end; later events and ends return at once.
    bool ended = false;
};

// Makes room for an observation of `runId`. It throws when the list follows a different run, and
// leaves that run alone.
void MessageListNotifier::claimObservation(const QString& runId)
{
    if (!activeStreamToken_) {
        return;
    }
    if (activeRunId_ != runId) {
        throw StateError(QStringLiteral("工作区正在观察另一个 Run"));
    }
    // The list's own resumption of the same run: this observation takes over from it.
    detachLocalStream(std::nullopt);
}

// Checks that the run belongs to this thread and to the expected audio input, puts its answer on
// screen as streaming, and returns a receipt while the run goes on. The conditions are asked again
// after each wait, since the scope or the caller's wish may have changed.
QCoro::Task<CloudRunReceipt> MessageListNotifier::observeCloudVoiceRun(CloudRunRequest request)
{
    QPointer<MessageListNotifier> self(this);
    if (!boundScope_ || !isCurrentScope(*boundScope_) || boundScope_->threadId != request.threadId
        || (request.stillCurrent && !request.stillCurrent())) {
        throwStale();
    }
    const MessageListScope scope = *boundScope_;
    // The list is tested before anything else, so this may be called after the list has been
    // destroyed.
    auto stillCurrent = [self, scope, wanted = request.stillCurrent] {
        return self && self->isCurrentScope(scope) && (!wanted || wanted());
    };
    auto reading = backend_.runInfo(request.runId.toStdString());
    const RunInfo info = co_await std::move(reading);
    if (!stillCurrent()) {
        throwStale();
    }
    if (info.runId != request.runId || info.threadId != scope.threadId) {
        throwRunMismatch();
    }
    // Outside the try block: if another run is being observed, the error leaves that run and its
    // generating state as they are.
    claimObservation(request.runId);
    std::optional<RunInputBinding> input;
    std::exception_ptr failure;
    try {
        auto refreshing = refreshNativeAudioHistory(stillCurrent);
        co_await std::move(refreshing);
        input = checkedAudioInput(stillCurrent, messages(), info, request.input);
        // The history read may have let the list resume the run meanwhile.
        claimObservation(request.runId);
    } catch (...) {
        failure = std::current_exception();
    }
    if (failure) {
        // A resumption let go above leaves nothing generating behind.
        if (self && !activeStreamToken_ && isCurrentScope(scope)) {
            setGenerating(false);
        }
        std::rethrow_exception(failure);
    }

    auto run = std::make_shared<CloudObservation>();
    run->scope = scope;
    run->runId = request.runId;
    run->answerId = info.assistantMessageId;
    run->stillCurrent = stillCurrent;
    QList<ChatMessage> list = messages();
    const auto listed = std::find_if(
        list.begin(), list.end(), [&](const ChatMessage& message) { return message.id == run->answerId; });
    // An answer already in the history is reopened in place; otherwise a placeholder is appended
    // under the node agent's id, which the events will carry.
    if (listed != list.end()) {
        run->answer = listed->copyWith({.isStreaming = true, .status = MessageStatus::streaming});
        *listed = run->answer;
    } else {
        run->answer = ChatMessage::assistantPlaceholder(scope.threadId, run->answerId);
        if (info.createdAt) {
            run->answer.timestamp = info.createdAt->toLocalTime();
        }
        list.append(run->answer);
    }
    // Published before the stream is listened to, because updateAssistant drops an update for a
    // message that is not in the list.
    publish(std::move(list), true);
    followCloudRun(run);

    CloudRunReceipt receipt;
    receipt.runId = request.runId;
    receipt.binding = *input;
    receipt.outcome = run->outcome;
    std::weak_ptr<CloudObservation> weakRun = run;
    // Ends the observation if it is still there, then waits for the outcome. After a normal end
    // the first step changes nothing and the recorded outcome stands.
    receipt.release = [self, weakRun, outcome = run->outcome]() -> QCoro::Task<void> {
        if (auto owner = weakRun.lock(); owner && self) {
            self->endCloudObservation(owner, MessageSendOutcome::superseded);
        }
        co_await outcome->wait();
    };
    co_return receipt;
}

void MessageListNotifier::followCloudRun(const std::shared_ptr<CloudObservation>& run)
{
    // The observation takes the place of the list's own resumption, so that one's token goes
    // before the new token is set.
    resumeToken_.reset();
    activeStreamToken_ = run->token;
    setActiveRunId(run->runId);
    setGenerating(true);
    // Borrowed from the run. endCloudObservation clears it only while it still points here, so a
    // newer stream's completion is left alone.
    streamCompletion_ = &run->completion;
    QPointer<MessageListNotifier> self(this);
    std::weak_ptr<CloudObservation> weakRun = run;
    RunStreamSession session = backend_.resumeRunStream(run->runId.toStdString());
    // The handlers hold the run weakly. A stream that closes or breaks before a phase with an
    // outcome ends as superseded; after such a phase, `ended` makes the later call do nothing.
    streamSubscription_ = std::make_unique<EventStreamSubscription>(session.events.listen({
        .onEvent = [self, weakRun](const StreamEvent& event) {
            if (auto owner = weakRun.lock(); owner && self) {
                self->onCloudEvent(owner, event);
            }
        },
        .onError = [self, weakRun](std::exception_ptr error) {
            logger().w(QStringLiteral("云语音 Run 事件流中断"), {.error = error});
            if (auto owner = weakRun.lock(); owner && self) {
                self->endCloudObservation(owner, MessageSendOutcome::superseded);
            }
        },
        .onDone = [self, weakRun] {
            if (auto owner = weakRun.lock(); owner && self) {
                self->endCloudObservation(owner, MessageSendOutcome::superseded);
            }
        },
    }));
    // The list letting the run go (another conversation, a cancel, another observer) ends it too.
    launchGuarded([self, run]() -> QCoro::Task<void> {
        co_await run->completion.wait();
        if (self) {
            self->endCloudObservation(run, MessageSendOutcome::superseded);
        } else {
            // With the list gone there is no message to update, but a release that is waiting must
            // still return.
            run->outcome->complete(MessageSendOutcome::superseded);
        }
    });
}

// Merges one event into the answer. Ownership and the message id are checked first, so an event
// for a stream that was let go does not reach the list.
void MessageListNotifier::onCloudEvent(const std::shared_ptr<CloudObservation>& run, const StreamEvent& event)
{
    if (run->ended) {
        return;
    }
    if (run->token != activeStreamToken_ || !run->stillCurrent()) {
        endCloudObservation(run, MessageSendOutcome::superseded);
        return;
    }
    // An event without a message id is accepted as belonging to this answer; one naming another
    // message ends the observation as failed.
    if (!event.messageId.isEmpty() && event.messageId != run->answerId) {
        endCloudObservation(run, MessageSendOutcome::failed);
        return;
    }
    run->answer = handler_.handleEvent(event, run->answer, run->session);
    // With a projection in the session the event is still merged into the run's answer, but it is
    // neither announced nor shown from here.
    if (!run->session.hasProjection()) {
        emit runEventMerged(event);
        updateAssistant(run->answerId, run->answer);
    }
    if (const auto outcome = outcomeOfPhase(event.phase)) {
        endCloudObservation(run, *outcome);
    }
}

// The single way out of an observation. It marks the answer, releases the list's stream and
// completes both waits, whichever of the events, the stream, the receipt or the list asked for it.
void MessageListNotifier::endCloudObservation(const std::shared_ptr<CloudObservation>& run, MessageSendOutcome outcome)
{
    if (run->ended) {
        return;
    }
    // Set before the list is touched, because completing the wait below leads the coroutine of
    // followCloudRun to call this method again.
    run->ended = true;
    // Once another owner holds the stream, the list and its messages are left alone and only the
    // waits below are completed.
    if (run->token == activeStreamToken_) {
        if (run->stillCurrent()) {
            // An answer that is still streaming is shown as interrupted even when the outcome is
            // completed; the receipt still reports completed.
            const bool interrupted = outcome == MessageSendOutcome::superseded || run->answer.isStreaming;
            updateAssistant(run->answerId, interrupted
                    ? run->answer.copyWith({.isStreaming = false, .status = MessageStatus::connectionInterrupted,
                          .currentPhase = StreamPhase::connectionInterrupted})
                    : run->answer.copyWith({.isStreaming = false}));
        }
        if (streamCompletion_ == &run->completion) {
            streamCompletion_ = nullptr;
        }
        // Also when the caller's conditions went: the list must not stay generating for a run
        // nobody follows any more.
        finishRecoveredRun(run->scope, run->token);
        // A run that reached its outcome may have stored more than the stream showed, so the
        // history is merged once more. A superseded one is not read again here.
        if (outcome != MessageSendOutcome::superseded && run->stillCurrent()) {
            QPointer<MessageListNotifier> self(this);
            launchGuarded([self, wanted = run->stillCurrent]() -> QCoro::Task<void> {
                if (!self) {
                    co_return;
                }
                try {
                    auto refreshing = self->refreshNativeAudioHistory(wanted);
                    co_await std::move(refreshing);
                } catch (...) {
                    // The next history read picks up what this one missed.
                }
            });
        }
    }
    // Done on each first end, even without ownership; otherwise a release waiting on the outcome
    // would not return.
    run->completion.complete();
    run->outcome->complete(outcome);
}

} // namespace tolvane
