/*
 * Checks voice session events against the state the caller already holds and throws StateError
 * when one does not fit. Nothing is stored here: the caller passes in the held snapshot, last turn
 * and last output, and keeps an event itself once it has passed. An output is judged against both
 * the snapshot and the last turn, so the turn event with the matching state has to be taken in
 * before the output event. A failure counts as recoverable only after a failed turn and a failed
 * output of the same output turn.
 */
#include "features/voice/domain/voice_event_rules.h"

#include "features/voice/domain/voice_wire.h"

#include "core/utils/app_errors.h"

#include "brivanta/client/common/common.pb.h"

namespace tolvane {

namespace speech = brivanta::facade::speech;

namespace {

[[noreturn]] void refuse(const char* message)
{
    // The messages are UTF-8 literals with Chinese text, hence the explicit decoding.
    throw StateError(QString::fromUtf8(message));
}

bool isTerminal(speech::VoiceRealtimeOutputState state)
{
    return state == speech::VOICE_REALTIME_OUTPUT_STATE_COMPLETED || state == speech::VOICE_REALTIME_OUTPUT_STATE_CANCELLED
        || state == speech::VOICE_REALTIME_OUTPUT_STATE_FAILED;
}

// The turn state that must already be held when an output of the given state arrives; a cancelled
// output pairs with an interrupted turn. Any state not listed maps to UNSPECIFIED, which
// validateVoiceTurn refuses, so it matches no turn that passed that check.
speech::VoiceAssistantTurnState requiredTurnState(speech::VoiceRealtimeOutputState state)
{
    switch (state) {
    case speech::VOICE_REALTIME_OUTPUT_STATE_STARTED:
    case speech::VOICE_REALTIME_OUTPUT_STATE_PROGRESS: return speech::VOICE_ASSISTANT_TURN_STATE_SPEAKING;
    case speech::VOICE_REALTIME_OUTPUT_STATE_COMPLETED: return speech::VOICE_ASSISTANT_TURN_STATE_COMPLETED;
    case speech::VOICE_REALTIME_OUTPUT_STATE_CANCELLED: return speech::VOICE_ASSISTANT_TURN_STATE_INTERRUPTED;
    case speech::VOICE_REALTIME_OUTPUT_STATE_FAILED: return speech::VOICE_ASSISTANT_TURN_STATE_FAILED;
    default: return speech::VOICE_ASSISTANT_TURN_STATE_UNSPECIFIED;
    }
}

// After no output, or after a terminal one, only STARTED may come. While one is running, its three
// ids must stay the same and the rendered time may stand still but not go back: with 400 ms held,
// 400 and 650 pass, 399 does not.
bool outputFollows(const std::optional<VoiceOutputEvent>& previous, const VoiceOutputEvent& output)
{
    if (!previous || isTerminal(previous->state())) {
        return output.state() == speech::VOICE_REALTIME_OUTPUT_STATE_STARTED;
    }
    return output.output_turn_id() == previous->output_turn_id() && output.playback_id() == previous->playback_id()
        && output.utterance_id() == previous->utterance_id()
        && output.rendered_milliseconds() >= previous->rendered_milliseconds();
}

} // namespace

void validateVoiceTranscript(bool isFinal, const std::string& inputTurnId, const std::string& transcript)
{
    const std::size_t limit = isFinal ? kVoiceFinalTranscriptMaxBytes : kVoiceInterimTranscriptMaxBytes;
    // The limit counts UTF-8 bytes, not characters: at three bytes each, 5461 Chinese characters
    // (16383 bytes) still fit an interim transcript and 5462 do not. Only a final transcript has
    // to be non-blank.
    if (!isValidVoiceIdentifier(inputTurnId) || (isFinal && !isNonBlank(transcript)) || transcript.size() > limit) {
        refuse("Node 返回无效语音转写事件");
    }
}

void validateVoiceTurn(const VoiceTurnEvent& turn)
{
    if (turn.state() == speech::VOICE_ASSISTANT_TURN_STATE_UNSPECIFIED) {
        refuse("Node 返回未知语音 turn 状态");
    }
    // An idle turn may come without any id, so it leaves before the id check.
    if (turn.state() == speech::VOICE_ASSISTANT_TURN_STATE_IDLE) {
        return;
    }
    if (!isNonBlank(turn.input_turn_id()) && !isNonBlank(turn.output_turn_id()) && !isNonBlank(turn.run_id())) {
        refuse("Node 返回无法关联的语音 turn");
    }
}

void validateVoiceOutputTurn(const std::optional<VoiceSnapshot>& snapshot, const VoiceTurnEvent& turn)
{
    validateVoiceTurn(turn);
    // A turn without an output id has nothing to bind and passes even when no snapshot is held.
    if (turn.output_turn_id().empty()) {
        return;
    }
    if (!isValidVoiceIdentifier(turn.output_turn_id()) || !isValidVoiceIdentifier(turn.run_id()) || !snapshot
        || snapshot->active_output_turn_id() != turn.output_turn_id() || snapshot->run_id() != turn.run_id()) {
        refuse("Node 语音 turn 未绑定当前 snapshot");
    }
}

void validateVoiceOutput(const std::optional<VoiceOutputEvent>& previous, const std::optional<VoiceSnapshot>& snapshot,
    const std::optional<VoiceTurnEvent>& turn, const VoiceOutputEvent& output)
{
    // The order matters: snapshot and turn are tested before they are read. The snapshot's run id
    // must be non-blank because two empty run ids would otherwise compare equal and count as
    // bound.
    const bool valid = output.state() != speech::VOICE_REALTIME_OUTPUT_STATE_UNSPECIFIED
        && isNonBlank(output.output_turn_id()) && isNonBlank(output.playback_id()) && isNonBlank(output.utterance_id())
        && snapshot && isNonBlank(snapshot->run_id()) && snapshot->active_output_turn_id() == output.output_turn_id()
        && turn && turn->run_id() == snapshot->run_id() && turn->output_turn_id() == output.output_turn_id()
        && turn->state() == requiredTurnState(output.state()) && outputFollows(previous, output);
    if (!valid) {
        refuse("Node TTS 输出未绑定已验证的 VOICE Run");
    }
}

void validateVoiceFailure(const VoiceFailureEvent& failure)
{
    // An unset protobuf message reads as a default one, so presence is tested before the code.
    // UNSPECIFIED and SUCCESS count as no error.
    const bool real = failure.has_error() && failure.error().has_code()
        && failure.error().code() != brivanta::client::common::ERROR_CODE_UNSPECIFIED
        && failure.error().code() != brivanta::client::common::ERROR_CODE_SUCCESS;
    if (!real) {
        refuse("Node 返回空语音失败事件");
    }
}

// Has three outcomes: true for a failed output of the held run, false for a failure that names an
// input turn or lacks the output or run id, and StateError for one that claims to be an output
// failure but is not borne out by the held events.
bool isRecoverableVoiceOutputFailure(const std::optional<VoiceOutputEvent>& previous,
    const std::optional<VoiceSnapshot>& snapshot, const std::optional<VoiceTurnEvent>& turn,
    const VoiceFailureEvent& failure)
{
    validateVoiceFailure(failure);
    if (!failure.input_turn_id().empty() || failure.output_turn_id().empty() || failure.run_id().empty()) {
        return false;
    }
    // Both the last turn and the last output must already be FAILED for this output turn. A
    // failure event taken in before either of them is refused, not reported as unrecoverable.
    const bool bound = isValidVoiceIdentifier(failure.output_turn_id()) && isValidVoiceIdentifier(failure.run_id())
        && snapshot && snapshot->run_id() == failure.run_id() && turn
        && turn->output_turn_id() == failure.output_turn_id() && turn->run_id() == failure.run_id()
        && turn->state() == speech::VOICE_ASSISTANT_TURN_STATE_FAILED && previous
        && previous->output_turn_id() == failure.output_turn_id()
        && previous->state() == speech::VOICE_REALTIME_OUTPUT_STATE_FAILED;
    if (!bound) {
        refuse("Node TTS 失败未绑定已验证的输出终态");
    }
    return true;
}

} // namespace tolvane
