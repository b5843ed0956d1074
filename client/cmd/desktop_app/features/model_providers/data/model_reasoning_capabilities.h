#pragma once

// The reasoning efforts a provider's model accepts. Read through the facade layer's ModelReasoning,
// so a message that does not hold together (no effort, or a default outside the list) is the
// reasoning-off value: only `disabled`.
//
//   const auto reasoning = modelReasoningCapabilitiesFromProto(&detail.reasoning_capabilities());
//   if (reasoning.supports(chosen)) ...

#include "features/llm/data/runs/run_reasoning_effort.h"

#include "brivanta/facade/llm/providers_models.pb.h"

#include <QList>

namespace tolvane {

namespace llm = brivanta::facade::llm;

struct ModelReasoningCapabilities {
    // Never `automatic`, each effort once, in the order first listed.
    QList<RunReasoningEffort> supportedEfforts{RunReasoningEffort::disabled};
    RunReasoningEffort defaultEffort = RunReasoningEffort::disabled;
    int minimumOutputTokens = 0;

    static ModelReasoningCapabilities reasoningOff() { return {}; }
    // `automatic` is always accepted: the model decides.
    bool supports(RunReasoningEffort effort) const;
    bool operator==(const ModelReasoningCapabilities&) const = default;
};

// Every wire effort but DISABLED, LOW, MEDIUM and HIGH reads as `automatic`.
RunReasoningEffort runReasoningEffortFromProto(int wire);
// `capabilities` may be null: a provider without them reasons off.
ModelReasoningCapabilities modelReasoningCapabilitiesFromProto(const llm::ModelReasoningCapabilities* capabilities);

} // namespace tolvane
