#pragma once

// The onboarding's local-resources page shows the preparation area's panel for a general owner
// of its own.

#include "core/state/provider.h"

namespace tolvane {

Override localPreparationPanelOverride();

}  // namespace tolvane
