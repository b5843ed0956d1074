#pragma once

// The project memory history joined to the run workspace: a forget, an import or a rebuild in the
// history dialog reloads the current project's memory candidates and concept graph, which the run
// workspace panel shows, whatever project the dialog shows. Neither feature knows the other.
//
//   for (Override& o : projectMemoryOverrides()) overrides.push_back(std::move(o));

#include "core/state/provider.h"

#include <vector>

namespace tolvane {

std::vector<Override> projectMemoryOverrides();

} // namespace tolvane
