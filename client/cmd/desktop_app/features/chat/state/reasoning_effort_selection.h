#pragma once

// The reasoning effort a run is sent with: the user's choice when the current project's model
// supports it, else `automatic`. The choice itself is never reset, so it comes back into force
// on a model that supports it.
//
//   auto capabilities = currentModelReasoningCapabilities(project.providerId, providers);
//   start.reasoningEffort = effectiveReasoningEffort(chosen, capabilities);

#include "features/llm/data/runs/run_reasoning_effort.h"
#include "features/model_providers/data/model_reasoning_capabilities.h"

#include <QList>
#include <QString>

#include <optional>

namespace tolvane {

struct ProviderReasoning {
    QString providerId;
    ModelReasoningCapabilities capabilities;
};

// Reasoning off without a current project, without a provider list, or for a provider not in it.
ModelReasoningCapabilities currentModelReasoningCapabilities(
    const std::optional<QString>& projectProviderId, const std::optional<QList<ProviderReasoning>>& providers);

RunReasoningEffort effectiveReasoningEffort(RunReasoningEffort chosen, const ModelReasoningCapabilities& capabilities);

} // namespace tolvane
