/*
 * Stands in for a speech engine: speak records its arguments, sends one constant block of samples
 * to the sink and then finishes or waits for cancellation. The mutex guards the voice list and the
 * recorded requests, while the two atomics can be used without it.
 */
#pragma once

#include "runner/channels/speech_backend.h"

#include <atomic>
#include <mutex>

namespace tolvane {

// A speech engine for the channel's tests: a fixed voice list and a fixed number of samples per
// text. With holdUntilCancelled it keeps speaking until the synthesis is cancelled.
class ScriptedSpeechBackend : public SpeechBackend {
public:
    static constexpr int kSampleRate = 16000;
    // With one channel at 16000 Hz, 800 samples are 50 ms of sound.
    static constexpr qsizetype kSamplesPerText = 800;

    std::optional<SpeechVoiceList> voices() override
    {
        const std::lock_guard lock(mutex);
        return voiceList;
    }

    SpeakOutcome speak(const QString& text, const QString& voiceIdentifier, float wordsPerMinute,
                       SpeechSampleSink& sink, const std::atomic_bool& cancelled) override
    {
        {
            const std::lock_guard lock(mutex);
            spokenTexts.append(text);
            spokenVoices.append(voiceIdentifier);
            spokenRates.append(wordsPerMinute);
        }
        // Counted after the request is recorded, so a test that sees the count rise finds the
        // text, voice and rate already in the lists.
        ++started;
        const QList<qint16> samples(kSamplesPerText, qint16(100));
        if (!sink.begin(kSampleRate, 1) || !sink.write(samples.constData(), samples.size())) {
            return SpeakOutcome::Stopped;
        }
        if (holdUntilCancelled) {
            // Returns at once if the flag is already true. Otherwise the cancelling side must set
            // it and also notify on the same atomic, or this thread may stay blocked.
            cancelled.wait(false);
        }
        return cancelled ? SpeakOutcome::Stopped : SpeakOutcome::Finished;
    }

    std::mutex mutex;
    // Set to nullopt, under the mutex, to make voices() report no list.
    std::optional<SpeechVoiceList> voiceList = SpeechVoiceList{
        {QStringLiteral("v-default"), QStringLiteral("Default"), QStringLiteral("en-gb")},
        {{QStringLiteral("v-default"), QStringLiteral("Default"), QStringLiteral("en-gb")},
         {QStringLiteral("v-two"), QStringLiteral("Two"), QStringLiteral("und")}}};
    QStringList spokenTexts;
    QStringList spokenVoices;
    QList<float> spokenRates;
    std::atomic_bool holdUntilCancelled = false;
    std::atomic_int started = 0;
};

}  // namespace tolvane
