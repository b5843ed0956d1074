#pragma once

#include "runner/channels/speech_backend.h"

#include <memory>
#include <mutex>

namespace tolvane {

struct EspeakLibrary;

// The system voices of eSpeak NG. The engine is a process-wide library, so there is one backend
// per process; it is loaded and started on first use and speaks one text at a time.
class EspeakSpeechBackend : public SpeechBackend {
public:
    static std::shared_ptr<EspeakSpeechBackend> shared();

    std::optional<SpeechVoiceList> voices() override;
    SpeakOutcome speak(const QString& text, const QString& voiceIdentifier, float wordsPerMinute,
                       SpeechSampleSink& sink, const std::atomic_bool& cancelled) override;

private:
    EspeakSpeechBackend() = default;
    void start();

    std::once_flag m_started;
    std::optional<SpeechVoiceList> m_voices;  // set once by start(), read-only afterwards
    const EspeakLibrary* m_espeak = nullptr;  // set with m_voices
    std::mutex m_engine;                      // serialises every call into the library
};

}  // namespace tolvane
