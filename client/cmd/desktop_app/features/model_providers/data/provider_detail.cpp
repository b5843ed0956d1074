#include "features/model_providers/data/provider_detail.h"

#include "features/model_providers/data/data_processing_boundary_mapping.h"
#include "features/llm/data/common/wire_time.h"

#include "core/services/public_error_message.h"

namespace tolvane {

bool ProviderDetail::isUsable() const
{
    return isActive && validationReport.status == ProviderValidationStatus::passed;
}

ProviderDetail convertProviderDetail(const llm::ProviderDetail& message)
{
    ProviderDetail detail;
    detail.providerId = QString::fromStdString(message.provider_id());
    detail.presetId = QString::fromStdString(message.preset_id());
    detail.name = QString::fromStdString(message.name());
    detail.alias = QString::fromStdString(message.alias());
    detail.backendType = message.backend_type();
    for (const int wire : message.capabilities()) {
        if (const auto capability = tryProviderCapabilityFromProto(wire))
            detail.capabilities.append(*capability);
    }
    detail.modelName = QString::fromStdString(message.model_name());
    detail.apiEndpoint = QString::fromStdString(message.api_endpoint());
    detail.serviceRegion = QString::fromStdString(message.service_region());
    detail.credentialId = QString::fromStdString(message.credential_id());
    detail.hasApiKey = message.has_api_key();
    detail.keyGroupId = QString::fromStdString(message.key_group_id());
    detail.isActive = message.is_active();
    // The node agent's text may carry anything; screens get the public message only.
    if (!message.last_error().empty())
        detail.lastError = publicErrorMessage(std::exception_ptr());
    detail.isDefaultForRequestedCapability = message.is_default_for_requested_capability();
    detail.lastUsedAt = localTimeOf(message.has_last_used_at(), message.last_used_at());
    detail.createdAt = localTimeOf(message.has_created_at(), message.created_at());
    detail.updatedAt = localTimeOf(message.has_updated_at(), message.updated_at());
    if (message.has_validation_report())
        detail.validationReport = convertProviderValidationReport(message.validation_report());
    detail.processingBoundary = dataProcessingBoundaryFromProtoValue(message.processing_boundary());
    detail.reasoningCapabilities = modelReasoningCapabilitiesFromProto(
        message.has_reasoning_capabilities() ? &message.reasoning_capabilities() : nullptr);
    if (message.has_manual_tool_capability_override())
        detail.manualToolCapabilityOverride = modelToolCapabilityFactsFromProto(message.manual_tool_capability_override());
    detail.maxInputTokens = message.max_input_tokens();
    return detail;
}

} // namespace tolvane
