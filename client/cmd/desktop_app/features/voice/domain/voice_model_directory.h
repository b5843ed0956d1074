#pragma once

// The models a voice conversation may use in one routing scope: the cloud speech-to-speech
// targets and one LLM per usable provider for the local chain.
//
//   const VoiceModelDirectory directory{scope, cloudCandidatesOf(listed), llmCandidatesOf(providers)};
//   if (directory.contains(candidate, WORKER_TYPE_S2S)) ...

#include "features/model_providers/data/provider_detail.h"

#include "core/services/capability/routing_values.h"
#include "core/services/capability_routing_scope.h"

#include <QList>

namespace tolvane {

struct VoiceModelDirectory {
    CapabilityRoutingScope scope;
    QList<RoutingCandidate> cloud;
    QList<RoutingCandidate> llm;

    // The list of that type (cloud for S2S, else LLM) holds the same provider and model, usable for it.
    bool contains(const RoutingCandidate& candidate, WorkerType type) const;
    const QList<RoutingCandidate>& listFor(WorkerType type) const;

    bool operator==(const VoiceModelDirectory&) const = default;
};

QList<RoutingCandidate> voiceCloudCandidatesOf(const QList<RoutingCandidate>& listed);
// Active, validated LLM providers with a model name, each as an LLM-only candidate.
QList<RoutingCandidate> voiceLlmCandidatesOf(const QList<ProviderDetail>& providers);

} // namespace tolvane
