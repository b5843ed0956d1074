#pragma once

// What the start-up puts in place for knowledge search: the search behaviour settings over the
// node agent, and the visual scope derived from the search authority.

#include "core/state/provider.h"

#include <vector>

namespace tolvane {

std::vector<Override> searchOverrides();

} // namespace tolvane
