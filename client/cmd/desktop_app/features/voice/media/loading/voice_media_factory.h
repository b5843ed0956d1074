#pragma once

// What the voice media module (libtolvane_voice_media.so, the GStreamer side of voice) hands App:
// one table of functions behind one C entry. App loads the module when voice first needs it, so
// no start pays for GStreamer's libraries, its registry or a sound-server connection.
//
//   const VoiceMediaFactory* media = loadVoiceMediaFactory();   // on a worker
//   media->initialize();                                          // on a worker
//   auto platform = media->createPlatformAudio();                 // on the UI thread
//   media->startPlatformAudio(*platform);                         // on a worker

#include "core/platform/audio/platform_audio.h"

#include <memory>

namespace tolvane {

class AudioDeviceChangeHub;
class AudioEndpoint;

struct VoiceMediaFactory {
    // Bumped whenever the table or the endpoint interface changes; App refuses a module of another
    // version.
    int version = 0;
    // Initialises GStreamer and loads the endpoint's plug-ins; blocks, so it runs on a worker.
    void (*initialize)() = nullptr;
    // The sound server's devices; made on the UI thread, idle until started.
    std::shared_ptr<PlatformAudio> (*createPlatformAudio)() = nullptr;
    // Connects to the sound server and follows its devices; blocks, so it runs on a worker.
    void (*startPlatformAudio)(PlatformAudio& platform) = nullptr;
    // The webrtcbin endpoint on `platform`; made on the UI thread.
    std::shared_ptr<AudioEndpoint> (*createEndpoint)(std::shared_ptr<PlatformAudio> platform,
        std::shared_ptr<AudioDeviceChangeHub> hub) = nullptr;
};

inline constexpr int kVoiceMediaFactoryVersion = 2;
inline constexpr const char* kVoiceMediaFactoryEntry = "tolvane_voice_media_factory";

} // namespace tolvane

extern "C" {
using TolvaneVoiceMediaFactoryEntry = const tolvane::VoiceMediaFactory* (*)();
// Defined by the module only (tests that link its static form call it directly).
const tolvane::VoiceMediaFactory* tolvane_voice_media_factory();
}
