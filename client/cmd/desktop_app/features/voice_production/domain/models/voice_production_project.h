#pragma once

// The voice production workbench's record of one audiobook or dubbing project, as the node agent
// last reported it. The list's delete filter reads the id; the workbench shows the rest.

#include "features/voice_production/domain/models/voice_production_status.h"

#include <QString>

namespace tolvane::voice_production {

struct VoiceProductionProject {
    QString projectId;
    QString projectName;
    ProjectStatus status = ProjectStatus::created;
    QString sourceFileName;
    qint64 sourceFileSize = 0;
    QString outputDir;
    int totalChapters = 0;
    int processedChapters = 0;
    int synthesizedChapters = 0;
    QString errorMessage;

    // "" for no size, else "1023 B", "1.0 KB" … "1024.0 GB" (GB is the largest unit).
    QString fileSizeFormatted() const;

    bool operator==(const VoiceProductionProject&) const = default;
};

} // namespace tolvane::voice_production
