#pragma once

#include "core/startup/gate/app_bootstrap_snapshot.h"
#include "core/state/provider.h"

#include <vector>

namespace tolvane {

// What the gate installs in the root view's scope once start-up succeeded: the promotion gateway
// and scope, and the loaded language and translations.
std::vector<Override> startupOverrides(const AppBootstrapSnapshot& snapshot);

}  // namespace tolvane
