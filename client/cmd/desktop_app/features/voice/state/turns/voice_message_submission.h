#pragma once

// Sends one voice turn as a chat run through the message list: origin VOICE, answered with
// speech, on the conversation's model provider. The receipt arrives once the run has started;
// its outcome once the run has ended. A turn is never downgraded to typed text: a chat that is
// not the conversation's, or that is still generating, refuses it.
//
//   VoiceRunReceipt receipt = co_await beginVoiceMessage(list, command);
//   MessageSendOutcome outcome = co_await receipt.outcome->wait();

#include "features/voice/state/turns/voice_turn_records.h"

#include <QCoro/QCoroTask>

namespace tolvane {

class MessageListNotifier;

QCoro::Task<VoiceRunReceipt> beginVoiceMessage(MessageListNotifier& list, VoiceTurnCommand command);

} // namespace tolvane
