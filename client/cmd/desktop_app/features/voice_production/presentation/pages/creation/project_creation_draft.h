#pragma once

// What the creation dialog holds, and the request it becomes. Switching to manual mode and back
// keeps every value; a manual project still sends the last chosen splitter and provider.

#include "features/voice_production/data/services/voice_production_results.h"
#include "features/voice_production/domain/models/splitter_mode.h"

#include <optional>

namespace tolvane::voice_production {

struct ProjectCreationDraft {
    QString name;
    QString filePath;
    QString outputDir;
    bool manual = false;
    bool autoSplit = true;
    SplitterMode splitter = SplitterMode::local;
    std::optional<QString> providerId;

    void chooseSplitter(SplitterMode mode);
    // Fills the name from the file when it is empty; document formats switch to the document splitter.
    void takeFile(const QString& path);
};

// The warning that stops a creation, or none when the draft may be sent.
std::optional<QString> creationWarning(const ProjectCreationDraft& draft);
ProjectCreation creationRequest(const ProjectCreationDraft& draft);

} // namespace tolvane::voice_production
