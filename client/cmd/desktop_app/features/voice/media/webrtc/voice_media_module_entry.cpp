// The voice media module's one entry: the factory table App looks up after loading it.

#include "features/voice/media/loading/voice_media_factory.h"
#include "features/voice/media/webrtc/app_webrtc_audio_endpoint.h"

#include "core/platform/audio/pulse_platform_audio.h"

namespace tolvane {

namespace {

std::shared_ptr<PlatformAudio> createPlatformAudio()
{
    return std::make_shared<PulsePlatformAudio>();
}

void startPlatformAudio(PlatformAudio& platform)
{
    if (auto* pulse = dynamic_cast<PulsePlatformAudio*>(&platform)) {
        pulse->start();
    }
}

std::shared_ptr<AudioEndpoint> createEndpoint(std::shared_ptr<PlatformAudio> platform,
    std::shared_ptr<AudioDeviceChangeHub> hub)
{
    return std::make_shared<AppWebRtcAudioEndpoint>(std::move(platform), std::move(hub));
}

const VoiceMediaFactory factory{kVoiceMediaFactoryVersion, &initializeWebRtcAudio, &createPlatformAudio,
    &startPlatformAudio, &createEndpoint};

} // namespace

} // namespace tolvane

extern "C" __attribute__((visibility("default"))) const tolvane::VoiceMediaFactory* tolvane_voice_media_factory()
{
    return &tolvane::factory;
}
