/*
 * Reads the default provider of each capability from the reply and looks it up by capability.
 */
#include "features/model_providers/data/default_providers.h"

#include "features/llm/data/providers/model_catalog_lists.h"

namespace tolvane {

QString DefaultProviders::value(ProviderCapability capability) const
{
    // The scan returns the first match, so an earlier entry would win over a repeat.
    for (const auto& entry : entries) {
        if (entry.first == capability)
            return entry.second;
    }
    return {};
}

std::optional<ProviderCapability> providerCapabilityForWorkerType(int workerType)
{
    const auto wire = ModelLists::capabilityOfWorkerType(workerType);
    return wire ? tryProviderCapabilityFromProto(*wire) : std::nullopt;
}

DefaultProviders convertDefaultProviders(const llm::GetAllDefaultModelsResponse& response)
{
    DefaultProviders defaults;
    // The throwing reading is used here: an unknown capability refuses the whole reply instead of
    // being skipped.
    for (const auto& [capability, providerId] : ModelLists::readDefaults(response))
        defaults.entries.append({providerCapabilityFromProto(capability), QString::fromStdString(providerId)});
    return defaults;
}

} // namespace tolvane
