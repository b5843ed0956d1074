#pragma once

// The providers that reach the host through its native channels, bound to the host's registry:
// the composer's clipboard image reader.
//
//   std::vector<Override> overrides = productionOverrides();
//   appendHostChannelOverrides(overrides, channels);

#include "core/state/provider.h"

#include <vector>

namespace tolvane {

class MethodChannelRegistry;

void appendHostChannelOverrides(std::vector<Override>& overrides, MethodChannelRegistry& channels);

}  // namespace tolvane
