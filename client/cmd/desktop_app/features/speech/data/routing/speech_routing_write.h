#pragma once

// The Put the speech routing editor sends: ASR then TTS, both AUTOMATIC (the app never writes
// KWS, FIXED or DENY); per capability the loaded policy's first enabled NODE_BUILTIN entry copied
// unchanged, a PLUGIN entry, a LAN entry and, when a cloud provider is chosen, a CLOUD entry, with
// the preferred kind moved to the front; always a built-in permission profile.

#include "features/speech/data/routing/speech_routing_choice.h"

#include <string>
#include <vector>

namespace tolvane {

struct InstalledSpeechPlugins {
    std::vector<std::string> asr;
    std::vector<std::string> tts;
};

brivanta::facade::speech::PutSpeechRoutingPolicyRequest buildSpeechRoutingPut(
    const brivanta::facade::speech::SpeechRoutingPolicy& loaded, const SpeechRoutingChoice& choice,
    const InstalledSpeechPlugins& installed, std::string requestId);

} // namespace tolvane
