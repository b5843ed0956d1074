#pragma once

// Whether the app can offer to install a missing dependency: only an MCP tool of a market entry
// that no configured server provides yet, reported missing because its server is unavailable.
// A dependency already bound to a configured server is the user's to repair in the MCP settings.

#include "brivanta/facade/llm/skills.pb.h"

namespace tolvane {

bool isHostInstallable(const brivanta::facade::llm::SkillDependencyStatus& status);

} // namespace tolvane
