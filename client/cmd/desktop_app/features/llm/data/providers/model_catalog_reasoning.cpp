/*
 * Turns a model's reasoning message into levels and a default that agree with each other. The read
 * function filters the listed levels first and then tests the default against what is left, so the
 * default can't name a dropped level. The fallback covers both a missing message and an
 * inconsistent one, so callers get a usable value without handling errors.
 */
#include "features/llm/data/providers/model_catalog_reasoning.h"

#include <algorithm>

namespace tolvane {

ModelReasoning ModelReasoning::fallback()
{
    ModelReasoning reasoning;
    reasoning.supportedEfforts = {llm::REASONING_EFFORT_DISABLED};
    reasoning.defaultEffort = llm::REASONING_EFFORT_DISABLED;
    reasoning.minimumOutputTokens = 0;
    return reasoning;
}

ModelReasoning ModelReasoning::read(const llm::ModelReasoningCapabilities* capabilities)
{
    if (!capabilities)
        return fallback();
    ModelReasoning reasoning;
    for (const int value : capabilities->supported_efforts()) {
        // A level the app does not know reads as UNSPECIFIED, which is dropped.
        if (value == llm::REASONING_EFFORT_UNSPECIFIED || !llm::ReasoningEffort_IsValid(value))
            continue;
        const auto effort = static_cast<llm::ReasoningEffort>(value);
        // Searches the list as built so far, which drops repeats: a, b, a becomes a, b.
        if (!reasoning.supports(effort))
            reasoning.supportedEfforts.push_back(effort);
    }
    const int defaultValue = capabilities->default_effort();
    // An UNSPECIFIED default fails here as well, since that level is never added above. The
    // fallback discards the levels already read and the minimum token count with them.
    if (reasoning.supportedEfforts.empty() || !llm::ReasoningEffort_IsValid(defaultValue)
        || !reasoning.supports(static_cast<llm::ReasoningEffort>(defaultValue)))
        return fallback();
    reasoning.defaultEffort = static_cast<llm::ReasoningEffort>(defaultValue);
    reasoning.minimumOutputTokens = capabilities->minimum_output_tokens();
    return reasoning;
}

bool ModelReasoning::supports(llm::ReasoningEffort effort) const
{
    return std::find(supportedEfforts.begin(), supportedEfforts.end(), effort) != supportedEfforts.end();
}

} // namespace tolvane
