// The local steps of the voice turns: each new final transcript is sent as one chat run, and the
// node's spoken answer of that run moves the turn to speaking and back.

#include "features/voice/state/turns/voice_turn_controller.h"

#include <QPointer>

namespace tolvane {

namespace sp = brivanta::facade::speech;

namespace {

// Kept out of coroutine bodies (GCC 12 mis-compiles string literals there).
std::exception_ptr receiptMismatch()
{
    // Built in a plain function and only rethrown in submitTurn, which keeps the string literal
    // out of the coroutine.
    return std::make_exception_ptr(StateError(QStringLiteral("Agent Run 回执与语音输入回合不一致")));
}

} // namespace

// Takes each input turn once, although the same final is offered again with later session states.
// The caller must have bound a conversation, because it is dereferenced unchecked. A final from
// another session or generation is dropped without an error.
void VoiceTurnController::acceptFinal(const VoiceFinalTranscript& final)
{
    const VoiceConversationIdentity& conversation = *state().conversation;
    if (final.sessionId != conversation.sessionId || final.sessionGeneration != conversation.sessionGeneration) {
        return;
    }
    const VoiceInputIdentity input = VoiceInputIdentity::fromFinal(final);
    const QString text = QString::fromStdString(final.transcript);
    // A repeat with the same text is ignored; different text under the same identity fails the
    // turn, since the first text may already have been sent.
    if (const auto known = finals_.find(input); known != finals_.end()) {
        if (known->second != text) {
            fail(QStringLiteral("同一语音回合返回了不同正文"));
        }
        return;
    }
    // Checked after the lookup, so with 1024 finals stored a repeat still passes and only a new
    // input fails.
    if (finals_.size() >= kMaxTurns) {
        fail(QStringLiteral("当前连续语音会话已达到回合上限，请重新开始"));
        return;
    }
    // Stored even when startSubmitting then refuses the input as finished, so a later repeat stops
    // at the lookup.
    finals_.emplace(input, text);
    if (!startSubmitting(input)) {
        return;
    }
    const std::uint64_t epoch = epoch_;
    VoiceTurnCommand command{conversation, input, text};
    queueTurnWork(epoch, [command = std::move(command), epoch](VoiceTurnController& controller) {
        return controller.submitTurn(command, epoch);
    });
}

// Both awaits can outlast the controller or the epoch, so self and epoch are checked again after
// each one before members are used.
QCoro::Task<void> VoiceTurnController::submitTurn(VoiceTurnCommand command, std::uint64_t epoch)
{
    QPointer<VoiceTurnController> self(this);
    auto releases = releaseQueue_;
    // Earlier receipts are let go before a new run is submitted. The local copy of the queue
    // pointer keeps the queue alive if the controller goes away during the wait.
    co_await releases->drain();
    if (!self || !current(epoch)) {
        co_return;
    }
    auto submitting = deps_.submit(command);
    VoiceRunReceipt receipt = co_await std::move(submitting);
    // The receipt has not been adopted yet, so this coroutine is its sole holder and must release
    // it. releaseWithin is static and therefore works without the controller.
    if (!self || !current(epoch)) {
        auto releasing = releaseWithin(receipt.release);
        co_await std::move(releasing);
        co_return;
    }
    if (receipt.runId.empty() || !command.input.matches(receipt.binding)) {
        auto releasing = releaseWithin(receipt.release);
        co_await std::move(releasing);
        // Thrown after the release, so queueTurnWork can fail the turn without leaving the wrong
        // run observed.
        std::rethrow_exception(receiptMismatch());
    }
    adopt(std::move(receipt), epoch);
}

void VoiceTurnController::acceptOutput(const VoiceSessionState& session)
{
    const VoiceTurnState& now = state();
    // While interrupting, late events of the abandoned answer must not bring the turn back to
    // speaking.
    if (now.phase == VoiceTurnPhase::interrupting || !session.output || !session.turn || now.runId.empty()) {
        return;
    }
    const auto& output = *session.output;
    // Output counts only if the session's turn names both the current run and this output turn;
    // events of an earlier answer fail one of the two tests.
    if (session.turn->run_id() != now.runId || session.turn->output_turn_id() != output.output_turn_id()) {
        return;
    }
    switch (output.state()) {
    case sp::VOICE_REALTIME_OUTPUT_STATE_STARTED:
    // Progress also counts as a start, so the turn reaches speaking even if the started state was
    // not observed.
    case sp::VOICE_REALTIME_OUTPUT_STATE_PROGRESS:
        showOutputStarted(output.output_turn_id());
        return;
    case sp::VOICE_REALTIME_OUTPUT_STATE_COMPLETED:
    case sp::VOICE_REALTIME_OUTPUT_STATE_CANCELLED:
    case sp::VOICE_REALTIME_OUTPUT_STATE_FAILED:
        // A cancelled answer ends like a completed one, with no error; only a failed one carries
        // an exception.
        showOutputEnded(output.output_turn_id(),
            output.state() == sp::VOICE_REALTIME_OUTPUT_STATE_FAILED
                ? std::make_exception_ptr(SpeechOutputFailure(SpeechOutputFailureKind::failed))
                : nullptr);
        return;
    default:
        return;
    }
}

} // namespace tolvane
