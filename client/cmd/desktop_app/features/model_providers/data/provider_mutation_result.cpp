#include "features/model_providers/data/provider_mutation_result.h"

#include "features/llm/data/providers/provider_save_reply.h"

namespace tolvane {

namespace {

template <class Response>
ProviderMutationResult convertMutation(const Response& response, const char* operation)
{
    const ProviderSaveResult save = readProviderSave(response, operation);
    return {save.passed, convertProviderValidationReport(save.report)};
}

} // namespace

ProviderMutationResult convertAddProviderMutationResponse(const llm::AddProviderResponse& response)
{
    return convertMutation(response, "addProvider");
}

ProviderMutationResult convertUpdateProviderMutationResponse(const llm::UpdateProviderResponse& response)
{
    return convertMutation(response, "updateProvider");
}

} // namespace tolvane
