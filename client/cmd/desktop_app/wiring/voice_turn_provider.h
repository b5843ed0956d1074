#pragma once

// The voice turn controller of the app, wired to the realtime voice session, the routing scope,
// the current chat project and the message list: each final of the bound conversation becomes a
// run of that chat; a change of account, space or chat ends the conversation.
//
//   auto turns = container.read(voiceTurnProvider);
//   turns->bind(conversation, voice->state());

#include "features/voice/state/turns/voice_turn_controller.h"

#include "core/state/provider.h"

#include <memory>

namespace tolvane {

extern const Provider<std::shared_ptr<VoiceTurnController>> voiceTurnProvider;

} // namespace tolvane
