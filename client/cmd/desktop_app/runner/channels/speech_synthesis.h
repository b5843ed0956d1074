#pragma once

#include "runner/channels/speech_backend.h"

#include <QString>
#include <QVariant>

#include <atomic>
#include <optional>

namespace tolvane {

struct SpeechSynthesisRequest {
    QString text;               // spoken as received
    std::optional<QString> voiceIdentifier;  // nothing for the default voice
    float wordsPerMinute = 0;
    QString outputPath;         // absolute
    QString intermediatePath;   // beside the output, see intermediatePathFor()
};

struct SpeechSynthesisOutcome {
    enum class Status {
        Written,
        VoiceUnavailable,
        BackendUnavailable,
        SpeakRejected,
        Cancelled,
        ConversionFailed,
    };
    Status status = Status::Cancelled;
    // The error details: the voice for VoiceUnavailable, the failure's description for
    // ConversionFailed, null otherwise.
    QVariant details;
};

// The hidden file beside the output into which the speech is written before it replaces the
// output: for /x/y/out.wav it is /x/y/.out.wav.part.
QString intermediatePathFor(const QString& outputPath);

// One synthesis from start to end, on the synthesis thread: checks the voice, clears the old
// files, speaks into the intermediate file and moves it onto the output in one rename, so the
// output path never holds a partial file. The intermediate file is gone when this returns.
SpeechSynthesisOutcome runSpeechSynthesis(SpeechBackend& backend,
                                          const SpeechSynthesisRequest& request,
                                          const std::atomic_bool& cancelled);

}  // namespace tolvane
