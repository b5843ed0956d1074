#pragma once

// The reranker settings as the settings page reads, edits and saves them: off, the built-in
// reranker, or the model of an active, validated rerank provider.

#include "brivanta/facade/llm/features.pb.h"
#include "brivanta/facade/llm/providers_models.pb.h"

#include <vector>

namespace tolvane {

namespace llm = brivanta::facade::llm;

class RerankerSettingsRules {
public:
    // BUILTIN and PLUGIN stand; every other mode, UNSPECIFIED included, reads as OFF.
    static llm::RAGRerankerMode mode(const llm::RerankerSettings& settings);
    // The providers of the rerank capability, from which the candidates are taken.
    static llm::ListProvidersRequest listCandidates();
    // Of the providers listed for the rerank capability: active, validation passed, with a model.
    static std::vector<llm::ProviderDetail> candidates(const llm::ListProvidersResponse& providers);
    // The candidate that a PLUGIN setting names; null when it matches none (shown with none chosen).
    static const llm::ProviderDetail* chosenCandidate(const llm::RerankerSettings& settings,
        const std::vector<llm::ProviderDetail>& candidates);

    // OFF and BUILTIN empty the provider and model; PLUGIN without a provider takes the first
    // candidate, when there is one.
    static llm::RerankerSettings withMode(llm::RerankerSettings settings, llm::RAGRerankerMode mode,
        const std::vector<llm::ProviderDetail>& candidates);
    static llm::RerankerSettings withProvider(llm::RerankerSettings settings,
        const llm::ProviderDetail& provider);

    // Throws LlmRequestError for a mode the app does not send, or PLUGIN without provider or model.
    static llm::SetRerankerConfigRequest save(const llm::RerankerSettings& settings);
};

} // namespace tolvane
