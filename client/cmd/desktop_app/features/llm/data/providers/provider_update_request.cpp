/*
 * Turns a provider id and a set of optional changes into an update request, copying across just
 * the fields that hold a value. The id is checked first, so a blank one throws before any request
 * exists. Text arrives as QString and leaves as UTF-8.
 */
#include "features/llm/data/providers/provider_update_request.h"

#include "features/llm/data/common/llm_request_error.h"

#include "core/utils/typed_secret.h"

namespace tolvane {

llm::UpdateProviderRequest buildProviderUpdate(const std::string& providerId, const ProviderChange& change)
{
    requireNotBlank(providerId, "provider id is empty");
    llm::UpdateProviderRequest request;
    request.set_provider_id(providerId);
    // Presence decides here, not content: a name that is given but empty is still set, unlike the
    // API key below.
    if (change.name)
        request.set_name(change.name->toStdString());
    if (change.alias)
        request.set_alias(change.alias->toStdString());
    if (change.modelName)
        request.set_model_name(change.modelName->toStdString());
    if (change.apiEndpoint)
        request.set_api_endpoint(change.apiEndpoint->toStdString());
    // The update is partial: a key blank after trimming is no key, and the stored one stays.
    if (const std::optional<QString> key = typedSecret(change.apiKey))
        request.set_api_key(key->toStdString());
    if (change.serviceRegion)
        request.set_service_region(change.serviceRegion->toStdString());
    if (change.credentialId)
        request.set_credential_id(change.credentialId->toStdString());
    if (change.isActive)
        request.set_is_active(*change.isActive);
    if (change.config)
        *request.mutable_config() = *change.config;
    return request;
}

} // namespace tolvane
