#pragma once

// eSpeak NG, opened on first use instead of at process start: the engine and the sound libraries
// it pulls in (PulseAudio, sndfile and its codecs) cost a few milliseconds and megabytes in every
// start, and most sessions never speak with the system voices.
//
//   const EspeakLibrary* espeak = EspeakLibrary::load();   // null: the library is missing
//   if (espeak) espeak->ng_Initialize(&context);

#include <espeak-ng/espeak_ng.h>
#include <espeak-ng/speak_lib.h>

namespace tolvane {

struct EspeakLibrary {
    decltype(&espeak_ng_InitializePath) ng_InitializePath = nullptr;
    decltype(&espeak_ng_Initialize) ng_Initialize = nullptr;
    decltype(&espeak_ng_InitializeOutput) ng_InitializeOutput = nullptr;
    decltype(&espeak_ng_SetVoiceByName) ng_SetVoiceByName = nullptr;
    decltype(&espeak_ng_ClearErrorContext) ng_ClearErrorContext = nullptr;
    decltype(&espeak_ng_GetSampleRate) ng_GetSampleRate = nullptr;
    decltype(&espeak_ng_Synthesize) ng_Synthesize = nullptr;
    decltype(&espeak_SetSynthCallback) SetSynthCallback = nullptr;
    decltype(&espeak_GetCurrentVoice) GetCurrentVoice = nullptr;
    decltype(&espeak_ListVoices) ListVoices = nullptr;
    decltype(&espeak_SetParameter) SetParameter = nullptr;

    // Opens the library once per process; null when it or one of its functions is missing.
    static const EspeakLibrary* load();
};

}  // namespace tolvane
