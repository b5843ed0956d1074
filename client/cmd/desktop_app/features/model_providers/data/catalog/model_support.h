#pragma once

#include "features/model_providers/data/catalog/provider_model_catalog.h"
#include "features/model_providers/data/provider_capability.h"

namespace tolvane {

// Whether a catalogued model serves a provider capability. A vision model needs both chat and
// image input; translation has no catalogue counterpart and is always unknown.
ProviderModelSupport modelSupportFor(const ProviderModelCatalogEntry& entry, ProviderCapability capability);

} // namespace tolvane
