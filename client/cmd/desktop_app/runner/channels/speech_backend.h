#pragma once

#include <QList>
#include <QString>

#include <atomic>
#include <optional>

namespace tolvane {

struct SpeechVoice {
    QString identifier;
    QString name;
    QString locale;  // BCP 47 form, "und" when unknown
};

struct SpeechVoiceList {
    SpeechVoice defaultVoice;
    QList<SpeechVoice> voices;  // in the engine's order
};

// Receives the synthesised samples: 16-bit signed, interleaved.
class SpeechSampleSink {
public:
    virtual ~SpeechSampleSink() = default;
    // Called once before the first samples; false stops the synthesis.
    virtual bool begin(int sampleRate, int channelCount) = 0;
    // False stops the synthesis.
    virtual bool write(const qint16* samples, qsizetype count) = 0;
};

// The system's speech engine. voices() may be called from any thread; speak() runs on the
// synthesis thread and blocks until the text is spoken or the synthesis was stopped.
class SpeechBackend {
public:
    enum class SpeakOutcome {
        Finished,          // the whole text was spoken
        Stopped,           // cancelled, refused by the sink, or ended early by the engine
        VoiceUnavailable,  // the engine could not load the voice
    };

    virtual ~SpeechBackend() = default;

    // Nothing when the engine cannot run here.
    virtual std::optional<SpeechVoiceList> voices() = 0;
    // An empty `voiceIdentifier` speaks with the default voice.
    virtual SpeakOutcome speak(const QString& text, const QString& voiceIdentifier,
                               float wordsPerMinute, SpeechSampleSink& sink,
                               const std::atomic_bool& cancelled) = 0;
};

}  // namespace tolvane
