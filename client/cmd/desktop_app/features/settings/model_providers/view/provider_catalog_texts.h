#pragma once

// What the catalogue field says about a provider's model catalogue: the status line's key, the
// suggestions it offers for the selected capabilities, and the enumeration names its keys use.

#include "features/settings/model_providers/forms/provider_model_options.h"

#include "features/model_providers/state/catalog/model_catalog_state.h"
#include "features/model_providers/data/provider_capability.h"

#include <optional>

namespace tolvane {

// "draft", "loading", …, or "error." and the issue's name; the key is
// "settings.provider.discovery." followed by it.
QString providerCatalogStatusSuffix(bool configMatches, const ModelCatalogState& state);

// The entries of a usable catalogue the form may offer, in the catalogue's order: available ones
// not refused for any selected capability; those left open for one carry the pending mark.
QList<ProviderModelOption> providerCatalogOptions(const QList<ProviderModelCatalogEntry>& entries,
    const QList<ProviderCapability>& selected);

// The last claim the entry makes for the capability.
std::optional<ProviderModelCapabilityClaim> lastProviderModelClaim(const ProviderModelCatalogEntry& entry,
    ProviderModelCapability capability);

const QList<ProviderModelCapability>& providerModelCapabilities();
QString providerModelCapabilityName(ProviderModelCapability capability);
QString providerModelSupportName(ProviderModelSupport support);
QString providerModelCatalogSourceName(ProviderModelCatalogSource source);
QString providerModelCatalogIssueName(ProviderModelCatalogIssueCode issue);

} // namespace tolvane
