#pragma once

// What speech synthesis offers: voices, the languages they speak, and the selectable models.

#include "features/voice_production/domain/models/tts_model_type.h"

#include <QString>
#include <QStringList>

#include <vector>

namespace tolvane::voice_production {

struct TTSVoiceInfo {
    QString voiceId;
    QString name;
    QString description;
    QStringList languages;
    QString gender;

    bool operator==(const TTSVoiceInfo&) const = default;
};

struct TTSLanguageInfo {
    QString languageCode;
    QString displayName;

    bool operator==(const TTSLanguageInfo&) const = default;
};

struct TTSModelInfo {
    QString modelId;
    QString displayName;
    QString description;
    TTSModelType modelType = TTSModelType::unspecified;
    QString parameterSize;

    // The display name, plus " (size)" when the size is known.
    QString shortLabel() const
    {
        return parameterSize.isEmpty() ? displayName : displayName + QStringLiteral(" (") + parameterSize + QLatin1Char(')');
    }

    bool operator==(const TTSModelInfo&) const = default;
};

// The default value is the empty capabilities: not available, no voices, languages or models.
struct TTSCapabilities {
    bool available = false;
    std::vector<TTSVoiceInfo> voices;
    std::vector<TTSLanguageInfo> languages;   // each code once, sorted by code
    QString modelName;
    std::vector<TTSModelInfo> models;

    bool operator==(const TTSCapabilities&) const = default;
};

// "中文" for "zh-CN" and the nine other known codes; any other code is its own name.
QString languageDisplayName(const QString& code);

} // namespace tolvane::voice_production
