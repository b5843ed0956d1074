// The voice turns' shared steps: binding, turn events with barge-in, adopting a run receipt and
// following its outcome, the end after silence, and the two queues. The local and the cloud steps
// live beside it (voice_turn_local.cpp, voice_turn_cloud.cpp).

#include "features/voice/state/turns/voice_turn_controller.h"

#include "core/async/guarded_launch.h"
#include "core/async/timeout_error.h"
#include "core/async/with_timeout.h"
#include "core/log/tagged_logger.h"

#include <QPointer>

namespace tolvane {

namespace sp = brivanta::facade::speech;

namespace {

const TaggedLogger& log()
{
    static const TaggedLogger logger(QStringLiteral("VoiceTurns"));
    return logger;
}

// Kept out of coroutine bodies (GCC 12 mis-compiles string literals there).
std::exception_ptr runNotCompleted(MessageSendOutcome outcome)
{
    return std::make_exception_ptr(
        StateError(QStringLiteral("本轮 Agent 未完成：") + QString::fromLatin1(messageSendOutcomeName(outcome))));
}

void logReleaseFailure(std::exception_ptr error)
{
    log().w(QStringLiteral("语音回合的 Run 释放失败"), {.error = error});
}

// Takes the chains by value, so they outlive a controller destroyed during the wait.
QCoro::Task<void> drainBoth(std::shared_ptr<SerialChain> submits, std::shared_ptr<SerialChain> releases)
{
    co_await submits->drain();
    co_await releases->drain();
}

bool isCloud(const VoiceSessionState& session)
{
    return session.snapshot
        && session.snapshot->execution() == sp::VOICE_CONVERSATION_EXECUTION_CLOUD_REALTIME;
}

} // namespace

// Best effort and bounded: a release that fails or hangs only costs the wait.
QCoro::Task<void> VoiceTurnController::releaseWithin(std::function<QCoro::Task<void>()> release)
{
    // A receipt may carry no release, and calling an empty std::function would throw.
    if (!release) {
        co_return;
    }
    try {
        auto releasing = withTimeout(release(), VoiceTurnController::kReleaseLimitMs);
        co_await std::move(releasing);
    } catch (...) {
        logReleaseFailure(std::current_exception());
    }
}

VoiceTurnController::VoiceTurnController(VoiceTurnDependencies dependencies)
    : deps_(std::move(dependencies))
{
}

// The test for asynchronous steps after a wait: they keep the epoch they began with and stop once
// it is outdated. Example: work queued at epoch 5 finds 6 after a barge-in and drops its result. A
// change of owner makes it false too, even with an unchanged epoch.
bool VoiceTurnController::current(std::uint64_t epoch) const
{
    return !disposed_ && epoch == epoch_ && state().bound() && deps_.isOwner(*state().conversation);
}

void VoiceTurnController::publish(VoiceTurnState::Change change)
{
    if (disposed_) {
        return;
    }
    setState(state().copyWith(std::move(change)));
}

// A QCoro task runs at once up to its first suspension, so the state is already failed and unbound
// when this returns; the waiting for the queues goes on afterwards. Callers rely on that when they
// test bound() next.
void VoiceTurnController::fail(std::exception_ptr error)
{
    launchGuarded(end(std::move(error)));
}

void VoiceTurnController::fail(const QString& message)
{
    fail(std::make_exception_ptr(StateError(message)));
}

void VoiceTurnController::bind(const VoiceConversationIdentity& conversation, const VoiceSessionState& session)
{
    if (disposed_ || state().bound()) {
        throw StateError(QStringLiteral("连续语音协调器仍占用上一会话"));
    }
    if (!deps_.isOwner(conversation) || !session.snapshot || !conversation.accepts(*session.snapshot)) {
        throw StateError(QStringLiteral("语音会话与冻结的账户或工作区不一致"));
    }
    // Work left over from the previous conversation turns stale here, and its record of finals,
    // finished inputs and cloud runs must not match the new one.
    ++epoch_;
    finals_.clear();
    finished_.clear();
    cloudRunsByInput_.clear();
    handledInactivitySequence_ = 0;
    outputFinished_ = false;
    VoiceTurnState bound;
    bound.phase = VoiceTurnPhase::waitingInput;
    bound.conversation = conversation;
    setState(bound);
    // The session may already carry a turn, finals or runs, so it is processed right away instead
    // of with the next change.
    accept(session);
}

void VoiceTurnController::accept(const VoiceSessionState& session)
{
    // While closing, the session is expected to lose its snapshot; without this test that would be
    // reported as a failure and not as a normal stop.
    if (disposed_ || !state().bound() || state().phase == VoiceTurnPhase::closing) {
        return;
    }
    const VoiceConversationIdentity& conversation = *state().conversation;
    if (!deps_.isOwner(conversation)) {
        fail(QStringLiteral("语音所属账户或工作区已切换"));
        return;
    }
    if (session.error) {
        fail(session.error);
        return;
    }
    if (!session.snapshot) {
        fail(QStringLiteral("语音会话已关闭"));
        return;
    }
    if (!conversation.accepts(*session.snapshot)) {
        fail(QStringLiteral("语音事件与当前会话身份不一致"));
        return;
    }
    // Stored before the turn is handled, because advanceTo reads the inactivity sequence from it
    // and adopt replays its output.
    lastSessionState_ = session;
    if (session.turn) {
        acceptTurn(*session.turn);
    }
    // In cloud mode the node agent starts the runs itself: a final is never sent as a chat turn.
    if (isCloud(session)) {
        for (const CloudVoiceRunBinding& binding : session.cloud.runs) {
            // An earlier binding may have failed the conversation, and acceptCloudRun dereferences
            // the one in the state.
            if (!state().bound()) {
                return;
            }
            acceptCloudRun(binding);
        }
        if (!state().bound()) {
            return;
        }
        acceptCloudOutput(session);
    } else {
        for (const VoiceFinalTranscript& final : session.finalTranscripts) {
            if (!state().bound()) {
                return;
            }
            acceptFinal(final);
        }
        if (!state().bound()) {
            return;
        }
        acceptOutput(session);
    }
    if (state().bound()) {
        considerInactivity(session);
    }
}

void VoiceTurnController::acceptTurn(const sp::VoiceRealtimeTurnEvent& turn)
{
    const VoiceConversationIdentity& conversation = *state().conversation;
    switch (turn.state()) {
    case sp::VOICE_ASSISTANT_TURN_STATE_LISTENING:
    case sp::VOICE_ASSISTANT_TURN_STATE_TRANSCRIBING: {
        if (turn.input_turn_id().empty()) {
            return;
        }
        const VoiceInputIdentity input{conversation.sessionId, conversation.sessionGeneration, turn.input_turn_id()};
        if (finished_.contains(input)) {
            return;
        }
        if (state().input != input) {
            advanceTo(input);
        }
        // Once the final is recorded the turn has moved on, so a repeated listening or
        // transcribing event must not set its phase back.
        if (!finals_.contains(input)) {
            publish({.phase = turn.state() == sp::VOICE_ASSISTANT_TURN_STATE_TRANSCRIBING
                         ? VoiceTurnPhase::transcribing
                         : VoiceTurnPhase::waitingInput});
        }
        return;
    }
    case sp::VOICE_ASSISTANT_TURN_STATE_INTERRUPTED: {
        const VoiceTurnState& now = state();
        // With a run known, the run id decides; before that, the input turn id does. Example:
        // while r2 executes, an interruption of r1 is ignored.
        const bool applies = !now.runId.empty()
            ? turn.run_id() == now.runId
            : now.input && turn.input_turn_id() == now.input->inputTurnId;
        // The event stays in every later session state; acting once is enough.
        if (!applies || now.phase == VoiceTurnPhase::interrupting) {
            return;
        }
        // Makes queued submissions and the outcome callback of the interrupted run stale, so
        // neither can overwrite the interrupting phase.
        ++epoch_;
        releaseReceipt();
        publish({.phase = VoiceTurnPhase::interrupting});
        return;
    }
    default:
        return;
    }
}

// Makes the input the current turn, replacing an older one, and returns false for an input already
// replaced. It may raise epoch_, so callers read the epoch afterwards.
bool VoiceTurnController::startSubmitting(const VoiceInputIdentity& input)
{
    if (finished_.contains(input)) {
        return false;
    }
    if (state().input != input) {
        advanceTo(input);
    }
    publish({.phase = VoiceTurnPhase::submitting});
    return true;
}

void VoiceTurnController::showOutputStarted(const std::string& outputTurnId)
{
    // The started event can be offered again after the end, and must not return the turn to
    // speaking.
    if (!outputFinished_) {
        publish({.phase = VoiceTurnPhase::speaking, .outputTurnId = outputTurnId});
    }
}

void VoiceTurnController::showOutputEnded(const std::string& outputTurnId, std::exception_ptr error)
{
    // The same end is offered with every later state; the first one counts.
    if (outputFinished_ && state().outputTurnId == outputTurnId) {
        return;
    }
    // Remembered apart from the phase because speech may end before the run does; followOutcome
    // then goes back to waiting for input, not for output.
    outputFinished_ = true;
    publish({.phase = VoiceTurnPhase::waitingInput, .outputTurnId = outputTurnId, .error = std::move(error)});
}

// Replaces the current turn: the old input is marked finished, its asynchronous work goes stale
// and its run is released. The new state keeps the conversation alone, so the run id, outcome and
// error of the old turn are gone.
void VoiceTurnController::advanceTo(const VoiceInputIdentity& input)
{
    if (state().input) {
        finished_.insert(*state().input);
    }
    ++epoch_;
    outputFinished_ = false;
    // Silence noted before this input must not close the session. With sequence 4 in the last
    // state, it takes 5 to be considered.
    handledInactivitySequence_ = lastSessionState_ ? lastSessionState_->inactivitySequence : 0;
    releaseReceipt();
    VoiceTurnState next;
    next.phase = VoiceTurnPhase::waitingInput;
    next.conversation = state().conversation;
    next.input = input;
    if (!disposed_) {
        setState(std::move(next));
    }
}

// Runs the work of the turns one after another on submitQueue_. An exception ends the conversation
// if its epoch is still current and is otherwise dropped, since it belongs to a turn already
// replaced or ended.
void VoiceTurnController::queueTurnWork(std::uint64_t epoch,
    std::function<QCoro::Task<void>(VoiceTurnController&)> work)
{
    QPointer<VoiceTurnController> self(this);
    launchGuarded([this, self, queue = submitQueue_, work = std::move(work), epoch]() -> QCoro::Task<void> {
        try {
            // The controller may be gone by the time the queue reaches this turn.
            auto queued = queue->enqueue([self, work]() -> QCoro::Task<void> {
                if (self) {
                    auto running = work(*self);
                    co_await std::move(running);
                }
            });
            co_await std::move(queued);
        } catch (...) {
            if (self && current(epoch)) {
                fail(std::current_exception());
            }
        }
    });
}

void VoiceTurnController::adopt(VoiceRunReceipt receipt, std::uint64_t epoch)
{
    receipt_ = receipt;
    publish({.phase = VoiceTurnPhase::executing, .runId = receipt.runId});
    // Output may have started, or even ended, before the run id was known; the stored session
    // state is replayed so that it is not lost.
    if (lastSessionState_) {
        if (isCloud(*lastSessionState_)) {
            acceptCloudOutput(*lastSessionState_);
        } else {
            acceptOutput(*lastSessionState_);
        }
    }
    if (!receipt.outcome) {
        return;
    }
    // A callback, not a coroutine suspended on the outcome: the outcome of a turn that was ended
    // or replaced may never come, and then the shot holds this callback alone, which frees with it.
    QPointer<VoiceTurnController> self(this);
    // The outcome holds the callback, so a strong pointer inside it would form a cycle and keep
    // both alive if the outcome is not settled.
    std::weak_ptr<OneShot<MessageSendOutcome>> weakOutcome = receipt.outcome;
    receipt.outcome->onSettled([self, weakOutcome, epoch] {
        const auto outcome = weakOutcome.lock();
        if (!self || !outcome || !self->current(epoch)) {
            return;
        }
        try {
            if (outcome->error()) {
                std::rethrow_exception(outcome->error());
            }
            self->followOutcome(*outcome->value(), epoch);
        } catch (...) {
            if (self && self->current(epoch)) {
                self->fail(std::current_exception());
            }
        }
    });
}

// Picks the phase once the run is over. After a completed run, ended speech gives waitingInput,
// running speech stays speaking, and otherwise waitingOutput awaits speech still to come. A run
// that did not complete shows its error with waitingInput, and the conversation stays bound for
// the next turn.
void VoiceTurnController::followOutcome(MessageSendOutcome ended, std::uint64_t epoch)
{
    if (!current(epoch)) {
        return;
    }
    if (ended == MessageSendOutcome::completed) {
        VoiceTurnPhase phase = state().phase;
        if (outputFinished_) {
            phase = VoiceTurnPhase::waitingInput;
        } else if (phase != VoiceTurnPhase::speaking) {
            phase = VoiceTurnPhase::waitingOutput;
        }
        publish({.phase = phase, .runOutcome = std::optional<MessageSendOutcome>(ended)});
    } else {
        publish({.phase = VoiceTurnPhase::waitingInput, .runOutcome = std::optional<MessageSendOutcome>(ended),
            .error = runNotCompleted(ended)});
    }
    // Silence reported during the run was passed over without being marked as handled, so it gets
    // a second look now.
    if (lastSessionState_) {
        considerInactivity(*lastSessionState_);
    }
}

// Closes the session for a silence not yet handled, provided nobody is speaking and no run is
// open. Example: with 2 handled, sequence 3 during executing is left pending; when the turn is
// idle again, 3 is still above 2 and closes.
void VoiceTurnController::considerInactivity(const VoiceSessionState& session)
{
    if (!session.snapshot || session.inactivitySequence <= handledInactivitySequence_) {
        return;
    }
    const VoiceTurnState& now = state();
    // waitingOutput counts as idle once the run has an outcome, or a reply without speech would
    // keep the session open.
    const bool idle = now.phase == VoiceTurnPhase::waitingInput
        || (now.phase == VoiceTurnPhase::waitingOutput && now.runOutcome.has_value());
    if (!idle || !session.snapshot->active_input_turn_id().empty()
        || !session.snapshot->active_output_turn_id().empty()) {
        return;
    }
    handledInactivitySequence_ = session.inactivitySequence;
    // Set before the close begins, so that accept ignores the session changes the close causes.
    publish({.phase = VoiceTurnPhase::closing});
    launchGuarded(closeForSilence(epoch_));
}

QCoro::Task<void> VoiceTurnController::closeForSilence(std::uint64_t epoch)
{
    QPointer<VoiceTurnController> self(this);
    std::exception_ptr failure;
    try {
        auto closing = deps_.closeSession();
        co_await std::move(closing);
    } catch (...) {
        failure = std::current_exception();
    }
    // A raised epoch means the conversation has already ended another way. Ownership is left out
    // of this test, so a change of account during the close does not prevent the end.
    if (!self || disposed_ || epoch != epoch_) {
        co_return;
    }
    auto ending = end(failure);
    co_await std::move(ending);
}

void VoiceTurnController::releaseReceipt()
{
    if (!receipt_) {
        return;
    }
    // Emptied before the release is queued, so a receipt is handed over once, however often this
    // is called.
    releaseLater(*std::exchange(receipt_, std::nullopt));
}

// Queues the release without waiting for it. Releases run one at a time, and a slow one is cut off
// by the limit in releaseWithin, so the next gets its turn.
void VoiceTurnController::releaseLater(VoiceRunReceipt receipt)
{
    launchGuarded([queue = releaseQueue_, release = std::move(receipt.release)]() -> QCoro::Task<void> {
        auto releasing = queue->enqueue([release] { return releaseWithin(release); });
        co_await std::move(releasing);
    });
}

// Ends the conversation as failed or stopped, then waits for the outstanding work. Raising the
// epoch first keeps running steps from publishing over the final state, which has no conversation
// and so lets bind be called again.
QCoro::Task<void> VoiceTurnController::end(std::exception_ptr error)
{
    QPointer<VoiceTurnController> self(this);
    ++epoch_;
    releaseReceipt();
    if (!disposed_) {
        VoiceTurnState ended;
        ended.phase = error ? VoiceTurnPhase::failed : VoiceTurnPhase::stopped;
        ended.error = error;
        setState(std::move(ended));
    }
    if (error) {
        log().w(QStringLiteral("连续语音会话结束"), {.error = error});
    }
    auto submits = submitQueue_;
    auto releases = releaseQueue_;
    try {
        // One limit covers both queues together; running out of it is accepted, and the end goes
        // on.
        auto draining = withTimeout(drainBoth(submits, releases), kReleaseLimitMs);
        co_await std::move(draining);
    } catch (const TimeoutError&) {
    }
    if (!self) {
        co_return;
    }
    // A fresh chain keeps work that hangs from blocking the next conversation. The comparison
    // leaves alone a chain that another end has put in place during the wait.
    if (submitQueue_ == submits) {
        submitQueue_ = std::make_shared<SerialChain>();
    }
    if (releaseQueue_ == releases) {
        releaseQueue_ = std::make_shared<SerialChain>();
    }
}

void VoiceTurnController::dispose()
{
    if (disposed_) {
        return;
    }
    // Called before disposed_ is set: its first part runs within this call and still publishes the
    // stopped state, which the flag would suppress.
    launchGuarded(end());
    disposed_ = true;
}

} // namespace tolvane
