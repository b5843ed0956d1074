#pragma once

// Where a continuous voice conversation stands: the phase of the turn in hand, the conversation
// it is bound to (none while stopped or failed), the input turn, the run and the spoken answer.

#include "features/voice/state/turns/voice_turn_records.h"

#include "core/utils/app_errors.h"

#include <exception>
#include <optional>
#include <string>

namespace tolvane {

enum class VoiceTurnPhase {
    stopped,
    waitingInput,
    transcribing,
    submitting,
    executing,
    waitingOutput,
    speaking,
    interrupting,
    closing,
    failed,
};

enum class SpeechOutputFailureKind { failed };

// The spoken answer of a turn could not be played.
class SpeechOutputFailure : public StateError {
public:
    explicit SpeechOutputFailure(SpeechOutputFailureKind failureKind)
        : StateError(QStringLiteral("语音播报失败")), kind(failureKind)
    {
    }
    SpeechOutputFailureKind kind;
};

struct VoiceTurnState {
    // What copyWith changes; a field left empty keeps its value, except `error`, which is always
    // replaced (so a change without one clears it).
    struct Change {
        std::optional<VoiceTurnPhase> phase;
        std::optional<std::string> runId;
        std::optional<std::string> outputTurnId;
        std::optional<std::optional<MessageSendOutcome>> runOutcome;
        std::exception_ptr error;
    };

    VoiceTurnPhase phase = VoiceTurnPhase::stopped;
    std::optional<VoiceConversationIdentity> conversation;
    std::optional<VoiceInputIdentity> input;
    std::string runId;
    std::string outputTurnId;
    std::optional<MessageSendOutcome> runOutcome;
    std::exception_ptr error;

    bool bound() const { return conversation.has_value(); }
    VoiceTurnState copyWith(Change change) const;

    friend bool operator==(const VoiceTurnState&, const VoiceTurnState&) = default;
};

} // namespace tolvane
