#include "features/llm/data/projects/project_settings_values.h"

#include "features/llm/data/common/llm_request_error.h"

namespace tolvane {

void ProjectSettingsValues::validate() const
{
    if (!(temperature >= 0.0F && temperature <= 2.0F))
        throw LlmRequestError("temperature out of range");
    if (maxTokens < 1 || maxTokens > 1048576)
        throw LlmRequestError("max tokens out of range");
    if (!(topP >= 0.0F && topP <= 1.0F))
        throw LlmRequestError("top-p out of range");
    if (!(frequencyPenalty >= -2.0F && frequencyPenalty <= 2.0F))
        throw LlmRequestError("frequency penalty out of range");
    if (candidateMemoryTtlDays < 1 || candidateMemoryTtlDays > 365)
        throw LlmRequestError("memory lifetime out of range");
}

llm::ProjectSettings ProjectSettingsValues::toMessage() const
{
    validate();
    llm::ProjectSettings settings;
    settings.set_temperature(temperature);
    settings.set_max_tokens(maxTokens);
    settings.set_top_p(topP);
    settings.set_frequency_penalty(frequencyPenalty);
    settings.set_candidate_memory_ttl_days(candidateMemoryTtlDays);
    return settings;
}

ProjectSettingsValues ProjectSettingsValues::read(const llm::ProjectSettings* settings,
    const ProjectSettingsValues& fallback)
{
    ProjectSettingsValues values = fallback;
    if (!settings)
        return values;
    // The fields carry presence, so a temperature or top-p of 0 is one the user chose (the chat
    // settings dialog offers and saves it) and only an absent one is unset. A token limit or memory
    // lifetime of 0 is no value the app saves: it reads as unset.
    if (settings->has_temperature())
        values.temperature = settings->temperature();
    if (settings->has_max_tokens() && settings->max_tokens() > 0)
        values.maxTokens = settings->max_tokens();
    if (settings->has_top_p())
        values.topP = settings->top_p();
    if (settings->has_frequency_penalty())
        values.frequencyPenalty = settings->frequency_penalty();
    if (settings->has_candidate_memory_ttl_days() && settings->candidate_memory_ttl_days() > 0)
        values.candidateMemoryTtlDays = settings->candidate_memory_ttl_days();
    return values;
}

} // namespace tolvane
