#pragma once

// The chapter and line lists of the workbench. A load keeps the previous list visible while it
// runs and after it fails; the error is the public text of the last failure.

#include "features/voice_production/domain/models/dialogue_line.h"
#include "features/voice_production/domain/models/voice_production_chapter.h"

#include <QString>

#include <optional>
#include <vector>

namespace tolvane::voice_production {

struct ChapterListState {
    std::vector<VoiceProductionChapter> chapters;
    bool isLoading = false;
    std::optional<QString> error;

    bool operator==(const ChapterListState&) const = default;
};

struct LineListState {
    std::vector<DialogueLine> lines;
    bool isLoading = false;
    std::optional<QString> error;
    // The chapter these lines belong to; a page shows no other chapter's lines.
    QString chapterId;

    bool operator==(const LineListState&) const = default;
};

} // namespace tolvane::voice_production
