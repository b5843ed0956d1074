#pragma once

// What the voice production services hand back and take beyond the plain records.

#include "features/voice_production/domain/models/voice_production_project.h"
#include "features/voice_production/domain/models/dialogue_line.h"
#include "features/voice_production/domain/models/role_info.h"
#include "features/voice_production/domain/models/voice_production_chapter.h"

#include <QString>
#include <QStringList>

#include <optional>
#include <vector>

namespace tolvane::voice_production {

struct ProjectPage {
    std::vector<VoiceProductionProject> projects;
    int total = 0;
};

struct ChapterPage {
    std::vector<VoiceProductionChapter> chapters;
    int total = 0;
};

struct LinePage {
    std::vector<DialogueLine> lines;
    int total = 0;
};

struct ProjectCreation {
    QString filePath;   // empty for a project written by hand
    bool autoSplit = false;
    QString projectName;
    QString outputDir;
    QString splitterType = QStringLiteral("local");   // "local", "plugin", "llm" or "vlm"
    QString llmProviderId;
};

struct ProcessingStart {
    QString taskId;
    int pendingCount = 0;
};

struct SynthesisStart {
    QString taskId;
    int pendingChapters = 0;
    int pendingLines = 0;
};

// A line change: only what is given is sent. `emotion` is a SpeechEmotion number.
struct LineUpdate {
    QString lineId;
    std::optional<QString> role;
    std::optional<int> emotion;
    std::optional<QString> emotionDescription;
    std::optional<QString> text;
    std::optional<QString> ttsVoiceId;
    std::optional<QString> ttsLanguageCode;
    std::optional<double> ttsSpeed;
    std::optional<double> ttsVolume;
    std::optional<double> ttsPitch;
};

// A role creation or change: only what is given is sent; the language is never sent.
struct RoleUpsert {
    QString projectId;
    QString roleName;
    std::optional<QString> voiceId;
    std::optional<QString> accent;
    std::optional<QString> description;
    std::optional<QString> ttsInstruct;
    std::optional<double> ttsSpeed;
    std::optional<double> ttsVolume;
    std::optional<double> ttsPitch;
    std::optional<SpeechEmotion> defaultEmotion;
};

struct RoleDetection {
    QString projectId;
    QString providerId;
    QString chapterId;
    QStringList lineIds;
    QStringList knownRoles;
    bool overrideExisting = false;
};

struct TextImportResult {
    int charsImported = 0;
    int linesCreated = 0;
};

struct RoleImportResult {
    int importedCount = 0;
    std::vector<RoleInfo> roles;
};

} // namespace tolvane::voice_production
