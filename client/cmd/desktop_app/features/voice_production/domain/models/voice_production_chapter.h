#pragma once

// One chapter of a project, as the node agent last reported it.

#include "features/voice_production/domain/models/voice_production_status.h"

#include <QString>

namespace tolvane::voice_production {

struct VoiceProductionChapter {
    QString chapterId;
    QString projectId;
    int sequence = 0;
    QString title;
    ChapterStatus status = ChapterStatus::pending;
    int totalLines = 0;
    int synthesizedLines = 0;
    qint64 charCount = 0;

    bool operator==(const VoiceProductionChapter&) const = default;
};

} // namespace tolvane::voice_production
