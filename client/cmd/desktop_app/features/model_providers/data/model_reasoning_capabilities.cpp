/*
 * Translates the facade layer's checked reasoning data into the app's own efforts and answers
 * whether a chosen effort is accepted.
 */
#include "features/model_providers/data/model_reasoning_capabilities.h"

#include "features/llm/data/providers/model_catalog_reasoning.h"

namespace tolvane {

bool ModelReasoningCapabilities::supports(RunReasoningEffort effort) const
{
    return effort == RunReasoningEffort::automatic || supportedEfforts.contains(effort);
}

// Takes a plain int, so numbers outside the wire enum also reach the default branch.
RunReasoningEffort runReasoningEffortFromProto(int wire)
{
    switch (wire) {
    case llm::REASONING_EFFORT_DISABLED:
        return RunReasoningEffort::disabled;
    case llm::REASONING_EFFORT_LOW:
        return RunReasoningEffort::low;
    case llm::REASONING_EFFORT_MEDIUM:
        return RunReasoningEffort::medium;
    case llm::REASONING_EFFORT_HIGH:
        return RunReasoningEffort::high;
    default:
        return RunReasoningEffort::automatic;
    }
}

ModelReasoningCapabilities modelReasoningCapabilitiesFromProto(const llm::ModelReasoningCapabilities* capabilities)
{
    const ModelReasoning read = ModelReasoning::read(capabilities);
    ModelReasoningCapabilities result;
    // A new result already lists `disabled`. Without clearing it, a model offering low and high
    // would come out as disabled, low, high.
    result.supportedEfforts.clear();
    for (const llm::ReasoningEffort effort : read.supportedEfforts)
        result.supportedEfforts.append(runReasoningEffortFromProto(effort));
    result.defaultEffort = runReasoningEffortFromProto(read.defaultEffort);
    result.minimumOutputTokens = read.minimumOutputTokens;
    return result;
}

} // namespace tolvane
