#pragma once

// The activation of the signed-in profile, rebuilt (and loaded again) whenever the profile
// identity scope changes; and the settings dialog's view of it.
//
//   auto& activation = container.read(voiceAssistantActivationProvider);
//   auto port = voiceAssistantActivationPort(activation);

#include "features/voice/state/activation/voice_assistant_activation_controller.h"
#include "features/voice/state/activation/voice_assistant_activation_port.h"

#include "core/state/provider.h"

#include <memory>

namespace tolvane {

extern const Provider<std::shared_ptr<VoiceAssistantSettingsGateway>> voiceAssistantSettingsGatewayProvider;
extern const NotifierProvider<VoiceAssistantActivationController> voiceAssistantActivationProvider;

// The settings dialog's port on `activation` (which must outlive it).
std::shared_ptr<VoiceAssistantActivationPort> voiceAssistantActivationPort(VoiceAssistantActivationController& activation);

} // namespace tolvane
