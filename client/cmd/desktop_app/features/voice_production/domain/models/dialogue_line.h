#pragma once

// One line of a chapter: a piece of text spoken by one role. The five tts fields are the line's
// own speech override; empty texts and zeros there mean "follow the role".

#include "features/voice_production/domain/models/speech_emotion.h"
#include "features/voice_production/domain/models/voice_production_status.h"

#include <QString>

namespace tolvane::voice_production {

struct DialogueLine {
    QString lineId;
    int sequence = 0;
    QString role;
    SpeechEmotion emotion = SpeechEmotion::unspecified;
    QString emotionDescription;
    QString text;
    LineStatus synthStatus = LineStatus::pending;
    QString audioFilePath;
    qint64 audioDurationMs = 0;
    QString errorMessage;
    QString ttsVoiceId;
    QString ttsLanguageCode;
    double ttsSpeed = 0;
    double ttsVolume = 0;
    double ttsPitch = 0;

    // "" without audio, "45s" below a minute, else "2m 5s".
    QString durationFormatted() const;
    // A voice, a language or a speed of its own; a volume or pitch alone does not count.
    bool hasTtsOverride() const;

    bool operator==(const DialogueLine&) const = default;
};

} // namespace tolvane::voice_production
