#pragma once

// What the LAN consent views show: the phase of the whole, and each list with its own load.

#include "features/voice_production/domain/lan/voice_lan_rules.h"

#include <vector>

namespace tolvane::voice_production {

enum class VoiceLanPhase { unavailable, loading, ready, submitting, failed };
enum class VoiceLanLoad { loading, ready, failed };

struct VoiceLanState {
    VoiceLanPhase phase = VoiceLanPhase::unavailable;
    std::vector<VoiceLanEntry> entries;
    std::vector<VoiceLanGrant> grants;
    VoiceLanLoad entriesLoad = VoiceLanLoad::ready;
    VoiceLanLoad grantsLoad = VoiceLanLoad::ready;

    static VoiceLanState unavailable() { return {}; }
    static VoiceLanState starting() { return {VoiceLanPhase::loading}; }
    static VoiceLanState failed() { return {VoiceLanPhase::failed}; }

    bool operator==(const VoiceLanState&) const = default;
};

} // namespace tolvane::voice_production
