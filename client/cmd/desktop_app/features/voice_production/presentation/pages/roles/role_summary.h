#pragma once

// What the role screens compute from the roles and voices they show: the stats bar's counts, the
// chips' shortened texts, the avatar letter and the picker's gender sections.

#include "features/voice_production/domain/models/role_info.h"
#include "features/voice_production/domain/models/tts_capabilities.h"

#include <vector>

namespace tolvane::voice_production {

struct RoleStats {
    int roles = 0;
    int lines = 0;    // the line counts of all roles
    int voiced = 0;   // roles with a voice
};
RoleStats roleStats(const std::vector<RoleInfo>& roles);

// The text cut to `max` characters with "…" after it when it is longer.
QString clippedChipText(const QString& text, int max = 20);
// The first character of the name ("?" for none), upper-cased when `upper`.
QString avatarLetter(const QString& name, bool upper = false);

// Voices by gender: "female", "male", and every other gender (the empty one too), each in the
// order given.
struct VoiceSections {
    std::vector<TTSVoiceInfo> female;
    std::vector<TTSVoiceInfo> male;
    std::vector<TTSVoiceInfo> other;
};
VoiceSections voiceSections(const std::vector<TTSVoiceInfo>& voices);

// A speaking parameter's value text: two decimals, or "Default" for 0 (not set).
QString speakingValueText(double value);

} // namespace tolvane::voice_production
