#pragma once

// The voice production workbench's record of one audiobook or dubbing project. Only the id is
// read here (by the list's delete filter); the workbench adds what it shows.

#include <QString>

namespace tolvane::voice_production {

struct VoiceProductionProject {
    QString projectId;

    bool operator==(const VoiceProductionProject&) const = default;
};

} // namespace tolvane::voice_production
