#pragma once

// The system speech output of the app: its gateway, the playback target of the current voice
// conversation, and the notifier that keeps the node agent's state (alive from its first read on).
//
//   SystemTTSNotifier& tts = container.read(systemTTSProvider);
//   container.invalidate(systemTTSProvider);   // a new first load

#include "features/voice/data/system_tts/system_tts_gateway.h"
#include "features/voice/state/session/voice_session_state.h"
#include "features/voice/state/system_tts/system_tts_notifier.h"

#include "core/state/provider.h"

#include <memory>
#include <optional>

namespace tolvane {

struct ChatProject;

struct SystemTTSPlaybackTargetState {
    std::optional<SystemTtsPlaybackTarget> target;
    bool operator==(const SystemTTSPlaybackTargetState& other) const { return samePlaybackTarget(target, other.target); }
};

// A target needs a space, a thread and a ready voice session with its snapshot.
std::optional<SystemTtsPlaybackTarget> systemTTSPlaybackTargetOf(
    const QString& spaceId, const ChatProject* project, const VoiceSessionState& voice);

extern const Provider<std::shared_ptr<SystemTTSGateway>> systemTTSGatewayProvider;
extern const NotifierProvider<StateHolder<SystemTTSPlaybackTargetState>> systemTTSPlaybackTargetProvider;
extern const NotifierProvider<SystemTTSNotifier> systemTTSProvider;

} // namespace tolvane
