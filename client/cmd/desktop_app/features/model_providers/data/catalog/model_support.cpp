/*
 * Answers whether a catalog entry supports a provider capability, as supported, unsupported or
 * unknown. The capability is first translated into the catalog's own terms, then looked up among
 * the entry's claims. Vision models need two claims, chat and image input, which are combined into
 * one answer.
 */
#include "features/model_providers/data/catalog/model_support.h"

#include <optional>

namespace tolvane {

namespace {

// One claim decides; none, or a capability claimed twice, leaves the answer open or refused.
ProviderModelSupport claimSupport(const ProviderModelCatalogEntry& entry, ProviderModelCapability capability)
{
    const ProviderModelCapabilityClaim* found = nullptr;
    int count = 0;
    for (const auto& claim : entry.claims) {
        if (claim.capability == capability) {
            found = &claim;
            ++count;
        }
    }
    // Repeated claims are refused even when they agree: two that both say supported still give
    // unsupported.
    if (count > 1)
        return ProviderModelSupport::unsupported;
    // A claim without a stated source counts as no claim, whatever support it names.
    if (!found || found->source == ProviderModelCatalogSource::unspecified)
        return ProviderModelSupport::unknown;
    return found->support;
}

std::optional<ProviderModelCapability> catalogCapabilityOf(ProviderCapability capability)
{
    switch (capability) {
    case ProviderCapability::llm:
    // Shares the chat answer with plain language models; the image half is checked by the caller.
    case ProviderCapability::vlm:
        return ProviderModelCapability::chat;
    case ProviderCapability::textEmbedding:
        return ProviderModelCapability::textEmbedding;
    case ProviderCapability::imageEmbedding:
        return ProviderModelCapability::imageEmbedding;
    case ProviderCapability::rerank:
        return ProviderModelCapability::rerank;
    case ProviderCapability::speechToText:
        return ProviderModelCapability::speechToText;
    case ProviderCapability::textToSpeech:
        return ProviderModelCapability::textToSpeech;
    case ProviderCapability::realtimeS2s:
        return ProviderModelCapability::realtimeS2s;
    // Has no catalog counterpart, so the caller answers unknown without looking at the claims.
    case ProviderCapability::translation:
        break;
    }
    return std::nullopt;
}

} // namespace

ProviderModelSupport modelSupportFor(const ProviderModelCatalogEntry& entry, ProviderCapability capability)
{
    const auto lookedFor = catalogCapabilityOf(capability);
    if (!lookedFor)
        return ProviderModelSupport::unknown;
    const ProviderModelSupport main = claimSupport(entry, *lookedFor);
    if (capability != ProviderCapability::vlm)
        return main;
    const ProviderModelSupport image = claimSupport(entry, ProviderModelCapability::imageInput);
    // One refusal outweighs anything else, so it is tested first: chat unclaimed and image input
    // unsupported gives unsupported. Chat supported with image input unclaimed passes both tests
    // and ends as unknown.
    if (main == ProviderModelSupport::unsupported || image == ProviderModelSupport::unsupported)
        return ProviderModelSupport::unsupported;
    if (main == ProviderModelSupport::supported && image == ProviderModelSupport::supported)
        return ProviderModelSupport::supported;
    return ProviderModelSupport::unknown;
}

} // namespace tolvane
