#pragma once

// The order of the installed cards: connected first, then starting, then the rest, each group by
// name in code-unit order. It uses the list's own statuses, not the live ones.

#include "features/plugins/domain/installed_plugin.h"

#include <vector>

namespace tolvane {

std::vector<InstalledPlugin> orderedForCards(std::vector<InstalledPlugin> plugins);

} // namespace tolvane
