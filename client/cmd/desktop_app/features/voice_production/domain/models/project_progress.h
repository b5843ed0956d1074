#pragma once

// How far a project has come, for its card: a fraction for the bar and a line of text. A project
// that was only created, or is completed, shows no progress at all.
//
//   const auto progress = projectProgress(project);   // processing 3/10: 0.15, "标注进度: 3/10 章"

#include "features/voice_production/domain/models/voice_production_project.h"

#include <optional>

namespace tolvane::voice_production {

struct ProjectProgress {
    double fraction = 0;
    QString text;
};

std::optional<ProjectProgress> projectProgress(const VoiceProductionProject& project);
// The share of the work done, from the chapters annotated and synthesised (1 for completed, 0 for
// created, uploading and failed).
double progressFraction(const VoiceProductionProject& project);

} // namespace tolvane::voice_production
