#pragma once

// The voice-turn part of a message: which media session and input turn it came from and what
// the transcript holds (`transcript` is not blank exactly when the state is `available`).

#include <QString>

namespace tolvane {

enum class NativeAudioTranscript { pending, available, unavailable };

struct NativeAudioMessage {
    QString mediaSessionId;
    QString mediaSessionGeneration;
    QString inputTurnId;
    NativeAudioTranscript transcriptState = NativeAudioTranscript::pending;
    QString transcript;

    friend bool operator==(const NativeAudioMessage&, const NativeAudioMessage&) = default;
};

} // namespace tolvane
