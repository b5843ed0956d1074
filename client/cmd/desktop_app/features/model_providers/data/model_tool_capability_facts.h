#pragma once

// What is known about a model's tool calling and who vouches for it. The settings pages build one
// with `manualOverride` when the user sets the capabilities by hand.

#include "brivanta/facade/llm/providers_models.pb.h"

namespace tolvane {

namespace llm = brivanta::facade::llm;

// A member's position is its wire number; unknown wire numbers read as `unspecified`.
enum class ModelToolCapabilitySource {
    unspecified,
    trustedCatalog,
    verifiedProvider,
    conservativeFallback,
    liveValidation,
    manualOverride,
};

ModelToolCapabilitySource modelToolCapabilitySourceFromProto(int wire);

struct ModelToolCapabilityFacts {
    ModelToolCapabilitySource source = ModelToolCapabilitySource::unspecified;
    bool supportsToolCalls = false;
    bool supportsParallelToolCalls = false;
    bool operator==(const ModelToolCapabilityFacts&) const = default;
};

ModelToolCapabilityFacts modelToolCapabilityFactsFromProto(const llm::ModelToolCapabilities& message);
// Native computer use is never claimed from here.
llm::ModelToolCapabilities modelToolCapabilityFactsToProto(const ModelToolCapabilityFacts& facts);

} // namespace tolvane
