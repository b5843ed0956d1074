/*
 * Finds the capabilities of the project's provider by id and checks a chosen effort against them,
 * keeping no state.
 */
#include "features/chat/state/reasoning_effort_selection.h"

namespace tolvane {

ModelReasoningCapabilities currentModelReasoningCapabilities(
    const std::optional<QString>& projectProviderId, const std::optional<QList<ProviderReasoning>>& providers)
{
    if (!projectProviderId || !providers)
        return ModelReasoningCapabilities::reasoningOff();
    // The first entry with the id wins.
    for (const ProviderReasoning& provider : *providers)
        if (provider.providerId == *projectProviderId)
            return provider.capabilities;
    return ModelReasoningCapabilities::reasoningOff();
}

RunReasoningEffort effectiveReasoningEffort(RunReasoningEffort chosen, const ModelReasoningCapabilities& capabilities)
{
    // The fallback is returned without asking whether the model supports `automatic` itself.
    return capabilities.supports(chosen) ? chosen : RunReasoningEffort::automatic;
}

} // namespace tolvane
