#pragma once

// What a provider serves, as the app names it. The wire enumeration has UNSPECIFIED and may grow;
// the three readings differ only in what a member without a counterpart becomes:
//
//   tryProviderCapabilityFromProto(v)   // nothing: the member is left out of lists
//   providerCapabilityFromProto(v)      // throws UnsupportedOperationError
//   providerCapabilityToProto(c)        // always a wire member

#include "brivanta/facade/llm/providers_models.pb.h"

#include <optional>

namespace tolvane {

namespace llm = brivanta::facade::llm;

// Declared in the order of the wire numbers 1 to 9.
enum class ProviderCapability {
    textEmbedding,
    imageEmbedding,
    llm,
    vlm,
    rerank,
    speechToText,
    textToSpeech,
    translation,
    realtimeS2s,
};

std::optional<ProviderCapability> tryProviderCapabilityFromProto(int wire);
// Throws UnsupportedOperationError "Unknown ProviderCapability: <wire name>".
ProviderCapability providerCapabilityFromProto(int wire);
llm::ProviderCapability providerCapabilityToProto(ProviderCapability capability);

} // namespace tolvane
