#pragma once

// The voice assistant's process-wide objects, one of each for the app: the audio endpoint (on the
// sound server), the device controller, the realtime voice session and the speech input.
//
//   auto voice = container.read(voiceSessionProvider);
//   auto speech = container.read(speechInputProvider);

#include "features/voice/data/device/voice_device_gateway.h"
#include "features/voice/data/session/voice_session_gateway.h"
#include "features/voice/media/audio_endpoint.h"
#include "features/voice/media/loading/lazy_platform_audio.h"
#include "features/voice/state/device/voice_device_controller.h"
#include "features/voice/state/session/voice_session_controller.h"
#include "features/voice/state/speech/speech_input_controller.h"

#include "core/platform/audio/platform_audio.h"
#include "core/state/provider.h"

#include <memory>

namespace tolvane {

// The GStreamer side of voice, loaded and started on a worker when first needed.
extern const Provider<std::shared_ptr<LazyPlatformAudio>> voiceMediaProvider;
extern const Provider<std::shared_ptr<PlatformAudio>> platformAudioProvider;
extern const Provider<std::shared_ptr<AudioEndpoint>> voiceAudioEndpointProvider;
extern const Provider<std::shared_ptr<VoiceSessionGateway>> voiceSessionGatewayProvider;
extern const Provider<std::shared_ptr<VoiceDeviceGateway>> voiceDeviceGatewayProvider;
extern const Provider<std::shared_ptr<VoiceDeviceController>> voiceDeviceProvider;
// One for the app: a change of account or space closes the running session with its reason.
extern const Provider<std::shared_ptr<VoiceSessionController>> voiceSessionProvider;
extern const Provider<std::shared_ptr<SpeechInputController>> speechInputProvider;

} // namespace tolvane
