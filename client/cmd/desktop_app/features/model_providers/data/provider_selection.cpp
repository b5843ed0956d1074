#include "features/model_providers/data/provider_selection.h"

#include <algorithm>

namespace tolvane {

std::optional<ProviderDetail> preferredProviderForSelection(const QList<ProviderDetail>& providers)
{
    const auto flagged = std::find_if(providers.begin(), providers.end(),
        [](const ProviderDetail& p) { return p.isDefaultForRequestedCapability && p.isUsable(); });
    if (flagged != providers.end())
        return *flagged;
    const auto usable = std::find_if(providers.begin(), providers.end(), [](const ProviderDetail& p) { return p.isUsable(); });
    if (usable != providers.end())
        return *usable;
    return std::nullopt;
}

} // namespace tolvane
