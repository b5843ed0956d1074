#pragma once

// One role (speaker) of a project with the voice its lines are spoken with.

#include "features/voice_production/domain/models/speech_emotion.h"

#include <QString>
#include <QStringList>

namespace tolvane::voice_production {

// The role of a narrator's lines and the default of inserted and imported lines.
inline const QString kNarrationRole = QStringLiteral("Narration");

struct RoleInfo {
    QString role;
    int lineCount = 0;
    QString voiceId;
    QString description;
    QString accent;
    QString languageCode;
    QString ttsInstruct;
    double ttsSpeed = 0;
    double ttsVolume = 0;
    double ttsPitch = 0;
    SpeechEmotion defaultEmotion = SpeechEmotion::unspecified;

    // A description, an accent or a tone instruction; a chosen voice alone is no profile.
    bool hasProfile() const { return !description.isEmpty() || !accent.isEmpty() || !ttsInstruct.isEmpty(); }

    bool operator==(const RoleInfo&) const = default;
};

struct AutoDetectRolesResult {
    int detectedCount = 0;
    QStringList newRoles;
};

} // namespace tolvane::voice_production
