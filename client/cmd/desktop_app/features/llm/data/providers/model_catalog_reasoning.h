#pragma once

// The reasoning effort levels a model accepts, as the app uses them. A message that does not hold
// together (no level, or a default outside the levels) is replaced by the fallback: reasoning
// disabled only.

#include "brivanta/facade/llm/providers_models.pb.h"

#include <vector>

namespace tolvane {

namespace llm = brivanta::facade::llm;

struct ModelReasoning {
    // Each level once, in the order first listed; never UNSPECIFIED.
    std::vector<llm::ReasoningEffort> supportedEfforts;
    llm::ReasoningEffort defaultEffort = llm::REASONING_EFFORT_DISABLED;
    int minimumOutputTokens = 0;

    static ModelReasoning fallback();
    // `capabilities` may be null: a provider or model without them.
    static ModelReasoning read(const llm::ModelReasoningCapabilities* capabilities);
    bool supports(llm::ReasoningEffort effort) const;
};

} // namespace tolvane
