/*
 * Carries a model's tool calling facts between the wire message and the app's record, in both
 * directions.
 */
#include "features/model_providers/data/model_tool_capability_facts.h"

#include "core/utils/enum_fallback.h"

namespace tolvane {

ModelToolCapabilitySource modelToolCapabilitySourceFromProto(int wire)
{
    // `manualOverride` is passed as the upper bound, so a member added after it must replace it
    // here.
    return enumOrUnspecified(wire, ModelToolCapabilitySource::manualOverride);
}

ModelToolCapabilityFacts modelToolCapabilityFactsFromProto(const llm::ModelToolCapabilities& message)
{
    return {modelToolCapabilitySourceFromProto(message.metadata_source()), message.supports_tool_calls(),
        message.supports_parallel_tool_calls()};
}

llm::ModelToolCapabilities modelToolCapabilityFactsToProto(const ModelToolCapabilityFacts& facts)
{
    llm::ModelToolCapabilities message;
    // The cast relies on positions matching wire numbers: `manualOverride`, at position 5, is sent
    // as 5.
    message.set_metadata_source(static_cast<llm::ModelToolCapabilityMetadataSource>(facts.source));
    message.set_supports_tool_calls(facts.supportsToolCalls);
    message.set_supports_parallel_tool_calls(facts.supportsParallelToolCalls);
    return message;
}

} // namespace tolvane
