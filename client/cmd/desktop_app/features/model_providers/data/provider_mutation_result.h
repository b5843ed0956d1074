#pragma once

// The outcome of adding or updating a provider that did not fail: the pages close or refresh when
// validation passed, otherwise they put the report on the provider. The replies are read by the
// facade layer's readProviderSave, so a contradicting or incomplete reply throws LlmReplyError
// naming the operation and a refused one its CommonPublicFailure.

#include "features/model_providers/data/provider_validation_report.h"

#include "brivanta/facade/llm/providers_models.pb.h"

namespace tolvane {

namespace llm = brivanta::facade::llm;

struct ProviderMutationResult {
    // The node agent accepted the change and the report passed.
    bool validationPassed = false;
    ProviderValidationReport validationReport;
    bool operator==(const ProviderMutationResult&) const = default;
};

ProviderMutationResult convertAddProviderMutationResponse(const llm::AddProviderResponse& response);
ProviderMutationResult convertUpdateProviderMutationResponse(const llm::UpdateProviderResponse& response);

} // namespace tolvane
