/*
 * Turns stored reranker settings and a provider listing into what can be shown and chosen, and
 * edited settings into a save request. Listed providers are filtered into candidates, from which a
 * choice is looked up or filled in; save() then checks the edited settings before they go into a
 * request. The functions keep no state, so the caller holds the settings and the candidates
 * between steps.
 */
#include "features/llm/data/features/web_search_reranker_settings.h"

#include "features/llm/data/common/llm_request_error.h"

namespace tolvane {

llm::RAGRerankerMode RerankerSettingsRules::mode(const llm::RerankerSettings& settings)
{
    switch (settings.mode()) {
    case llm::RAG_RERANKER_MODE_BUILTIN:
    case llm::RAG_RERANKER_MODE_PLUGIN:
        return settings.mode();
    // save() is stricter: an unspecified mode reads as OFF here but throws there, so such settings
    // need a mode set, for example by withMode(), before they can be saved.
    default:
        return llm::RAG_RERANKER_MODE_OFF;
    }
}

llm::ListProvidersRequest RerankerSettingsRules::listCandidates()
{
    llm::ListProvidersRequest request;
    request.set_capability_filter(llm::PROVIDER_CAPABILITY_RERANK);
    return request;
}

std::vector<llm::ProviderDetail> RerankerSettingsRules::candidates(const llm::ListProvidersResponse& providers)
{
    std::vector<llm::ProviderDetail> result;
    for (const auto& provider : providers.providers()) {
        const bool passed = provider.has_validation_report()
            && provider.validation_report().status() == llm::PROVIDER_VALIDATION_STATUS_PASSED;
        if (provider.is_active() && passed && !provider.model_name().empty())
            result.push_back(provider);
    }
    return result;
}

const llm::ProviderDetail* RerankerSettingsRules::chosenCandidate(const llm::RerankerSettings& settings,
    const std::vector<llm::ProviderDetail>& candidates)
{
    if (mode(settings) != llm::RAG_RERANKER_MODE_PLUGIN)
        return nullptr;
    for (const auto& candidate : candidates) {
        // Both fields must match, so a provider whose model has since changed counts as not
        // chosen. The result points into the candidates vector and dangles once that is destroyed
        // or reallocated.
        if (candidate.provider_id() == settings.provider_id() && candidate.model_name() == settings.model_name())
            return &candidate;
    }
    return nullptr;
}

llm::RerankerSettings RerankerSettingsRules::withMode(llm::RerankerSettings settings,
    llm::RAGRerankerMode mode, const std::vector<llm::ProviderDetail>& candidates)
{
    settings.set_mode(mode);
    if (mode != llm::RAG_RERANKER_MODE_PLUGIN) {
        settings.clear_provider_id();
        // With candidates A and B and no provider set, PLUGIN takes the id and model of A. A
        // provider already set is kept even if it is not a candidate, and with no candidates the
        // provider stays empty, which save() refuses.
        settings.clear_model_name();
    } else if (settings.provider_id().empty() && !candidates.empty()) {
        settings = withProvider(std::move(settings), candidates.front());
    }
    return settings;
}

llm::RerankerSettings RerankerSettingsRules::withProvider(llm::RerankerSettings settings,
    const llm::ProviderDetail& provider)
{
    settings.set_provider_id(provider.provider_id());
    settings.set_model_name(provider.model_name());
    return settings;
}

llm::SetRerankerConfigRequest RerankerSettingsRules::save(const llm::RerankerSettings& settings)
{
    switch (settings.mode()) {
    case llm::RAG_RERANKER_MODE_OFF:
    case llm::RAG_RERANKER_MODE_BUILTIN:
        break;
    case llm::RAG_RERANKER_MODE_PLUGIN:
        if (settings.provider_id().empty() || settings.model_name().empty())
            throw LlmRequestError("reranker plugin needs a provider and a model");
        break;
    default:
        throw LlmRequestError("reranker mode is not one the app sends");
    }
    llm::SetRerankerConfigRequest request;
    *request.mutable_settings() = settings;
    // Settings that did not come through withMode() may still name a provider, so OFF and BUILTIN
    // drop it from the copy.
    if (settings.mode() != llm::RAG_RERANKER_MODE_PLUGIN) {
        request.mutable_settings()->clear_provider_id();
        request.mutable_settings()->clear_model_name();
    }
    return request;
}

} // namespace tolvane
