#include "features/model_providers/data/provider_changes.h"

#include "features/llm/data/providers/provider_update_request.h"

#include "core/utils/typed_secret.h"

namespace tolvane {

llm::AddProviderRequest buildAddProviderRequest(const NewProvider& provider)
{
    llm::AddProviderRequest request;
    request.set_name(provider.name.toStdString());
    request.set_backend_type(llm::ProviderBackendType_IsValid(provider.backendType)
            ? static_cast<llm::ProviderBackendType>(provider.backendType)
            : llm::PROVIDER_BACKEND_UNSPECIFIED);
    request.set_preset_id(provider.presetId.toStdString());
    request.set_model_name(provider.modelName.toStdString());
    if (provider.alias)
        request.set_alias(provider.alias->toStdString());
    if (provider.apiEndpoint)
        request.set_api_endpoint(provider.apiEndpoint->toStdString());
    if (const std::optional<QString> key = typedSecret(provider.apiKey))
        request.set_api_key(key->toStdString());
    if (provider.serviceRegion)
        request.set_service_region(provider.serviceRegion->toStdString());
    if (provider.credentialId)
        request.set_credential_id(provider.credentialId->toStdString());
    if (provider.keyGroupId)
        request.set_key_group_id(provider.keyGroupId->toStdString());
    if (provider.manualToolCapabilityOverride)
        *request.mutable_manual_tool_capability_override() = modelToolCapabilityFactsToProto(*provider.manualToolCapabilityOverride);
    for (const ProviderCapability capability : provider.capabilities)
        request.add_capabilities(providerCapabilityToProto(capability));
    return request;
}

llm::UpdateProviderRequest buildProviderUpdateRequest(const ProviderUpdate& update)
{
    ProviderChange change{update.name, update.alias, update.modelName, update.apiEndpoint, update.apiKey,
        update.serviceRegion, update.credentialId, update.isActive, std::nullopt};
    if (update.capabilities) {
        llm::ProviderPersistenceConfig config;
        for (const ProviderCapability capability : *update.capabilities)
            config.add_capabilities(providerCapabilityToProto(capability));
        if (update.manualToolCapabilityOverride)
            *config.mutable_manual_tool_capability_override() = modelToolCapabilityFactsToProto(*update.manualToolCapabilityOverride);
        change.config = std::move(config);
    }
    return buildProviderUpdate(update.providerId.toStdString(), change);
}

} // namespace tolvane
