/*
 * Turns stored tool-calling facts into form switches and back, with setters that clear whatever
 * depends on a switch going off.
 */
#include "features/settings/model_providers/view/manual_tool_capability.h"

namespace tolvane {

// Stored facts of any source turn the override on; without them all three switches start off.
ManualToolCapability ManualToolCapability::from(const std::optional<ModelToolCapabilityFacts>& stored)
{
    if (!stored)
        return {};
    return {true, stored->supportsToolCalls, stored->supportsParallelToolCalls};
}

void ManualToolCapability::setOn(bool value)
{
    on = value;
    if (!on)
        toolCalls = parallelToolCalls = false;
}

void ManualToolCapability::setToolCalls(bool value)
{
    toolCalls = value;
    if (!toolCalls)
        parallelToolCalls = false;
}

void ManualToolCapability::setParallelToolCalls(bool value)
{
    parallelToolCalls = value;
}

std::optional<ModelToolCapabilityFacts> ManualToolCapability::toSend() const
{
    if (!on)
        return std::nullopt;
    return ModelToolCapabilityFacts{ModelToolCapabilitySource::manualOverride, toolCalls, parallelToolCalls};
}

} // namespace tolvane
