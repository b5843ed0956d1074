#pragma once

// A model's capability claims read as a set of 17 capabilities, and how a catalogue model is
// judged against the capabilities of a provider. A capability claimed twice makes the whole set
// unreadable; a claim without a source vouches for nothing and reads as unknown support.

#include "brivanta/facade/llm/provider_catalog.pb.h"
#include "brivanta/facade/llm/providers_models.pb.h"

#include <optional>
#include <vector>

namespace tolvane {

namespace llm = brivanta::facade::llm;

enum class ModelCapability {
    textInput,
    imageInput,
    audioInput,
    videoInput,
    textOutput,
    imageOutput,
    audioOutput,
    videoOutput,
    toolCalls,
    parallelToolCalls,
    chat,
    textEmbedding,
    imageEmbedding,
    rerank,
    speechToText,
    textToSpeech,
    realtimeSpeechToSpeech,
};

struct ModelCapabilityClaim {
    ModelCapability capability;
    // Already read: UNKNOWN when the claim names no source or an unknown level.
    llm::ModelCapabilitySupport support;
};

// Whether the provider form offers a catalogue model for a provider.
enum class CatalogModelOffer {
    notOffered,
    offered,
    // Offered with a note that its capabilities await verification.
    awaitingVerification,
};

class ModelCapabilitySet {
public:
    // Claims in the order modalities, tools, tasks; claims of values the app does not know are
    // ignored. Nothing when one capability is claimed twice.
    static std::optional<ModelCapabilitySet> read(const llm::ProviderModelCapabilities& capabilities);

    const std::vector<ModelCapabilityClaim>& claims() const { return claims_; }
    // UNKNOWN when the capability is not claimed.
    llm::ModelCapabilitySupport support(ModelCapability capability) const;

    // The support of the model for a provider capability: by its task claim (CHAT for LLM; CHAT
    // and image input together for VLM); TRANSLATION is always unknown.
    llm::ModelCapabilitySupport supportFor(llm::ProviderCapability capability) const;

    // Available, and none of `providerCapabilities` unsupported; unknown ones ask for verification.
    // Capability values the app does not know are dropped.
    static CatalogModelOffer offerFor(const llm::ProviderModelCatalogEntry& entry,
        const std::vector<int>& providerCapabilities);

private:
    std::vector<ModelCapabilityClaim> claims_;
};

} // namespace tolvane
