#pragma once

// What a voice conversation is frozen to and what passes between its turns and the chat: the
// conversation (scope, chat target, session), one input turn, the command that sends a turn, and
// the receipt of the run that answers it.
//
//   VoiceInputIdentity input = VoiceInputIdentity::fromFinal(final);
//   VoiceRunReceipt receipt = co_await submit(VoiceTurnCommand{conversation, input, final.transcript});
//   if (!input.matches(receipt.binding)) ...    // a run for another turn

#include "features/chat/engine/run_input_binding.h"
#include "features/chat/state/message_send_outcome.h"
#include "features/voice/state/session/voice_session_state.h"
#include "features/voice/state/speech/speech_session_target.h"

#include "core/async/one_shot.h"
#include "core/services/capability_routing_scope.h"

#include <QCoro/QCoroTask>
#include <QString>

#include <compare>
#include <functional>
#include <memory>
#include <string>

namespace tolvane {


struct VoiceConversationIdentity {
    CapabilityRoutingScope scope;
    SpeechSessionTarget target;
    std::string sessionId;
    std::string sessionGeneration;
    // The chat's model provider in local mode; empty in cloud mode.
    QString providerId;

    // Same session, same account and space, and bound to the target's chat.
    bool accepts(const brivanta::facade::speech::VoiceRealtimeSessionSnapshot& snapshot) const;

    friend bool operator==(const VoiceConversationIdentity&, const VoiceConversationIdentity&) = default;
};

struct VoiceInputIdentity {
    std::string sessionId;
    std::string sessionGeneration;
    std::string inputTurnId;

    static VoiceInputIdentity fromFinal(const VoiceFinalTranscript& final);
    RunInputBinding binding() const;
    // A voice or native-audio binding with the same three ids.
    bool matches(const RunInputBinding& binding) const;

    friend auto operator<=>(const VoiceInputIdentity&, const VoiceInputIdentity&) = default;
};

struct VoiceTurnCommand {
    VoiceConversationIdentity conversation;
    VoiceInputIdentity input;
    QString transcript;
};

// A run the node agent started for an input turn (cloud mode).
struct CloudVoiceTurnCommand {
    VoiceConversationIdentity conversation;
    VoiceInputIdentity input;
    std::string runId;
};

struct VoiceRunReceipt {
    std::string runId;
    RunInputBinding binding;
    std::shared_ptr<OneShot<MessageSendOutcome>> outcome;
    // Stops the chat's own observation of the run, then waits for `outcome`; the run itself goes on.
    std::function<QCoro::Task<void>()> release;
};

const char* messageSendOutcomeName(MessageSendOutcome outcome);

} // namespace tolvane
