/*
 * Settles the key requirement in falling order of precedence: the explicit value, then the older
 * flag, then the backend type.
 */
#include "features/llm/data/providers/provider_credential_requirement.h"

namespace tolvane {

llm::ProviderCredentialRequirement resolveCredentialRequirement(const llm::ProviderPreset& preset)
{
    switch (preset.credential_requirement()) {
    case llm::PROVIDER_CREDENTIAL_REQUIREMENT_NONE:
    case llm::PROVIDER_CREDENTIAL_REQUIREMENT_OPTIONAL:
    case llm::PROVIDER_CREDENTIAL_REQUIREMENT_REQUIRED:
        return preset.credential_requirement();
    // An unspecified requirement and a value unknown to the app both go on to the older fields.
    default:
        break;
    }
    if (preset.requires_api_key())
        return llm::PROVIDER_CREDENTIAL_REQUIREMENT_REQUIRED;
    if (preset.backend_type() == llm::PROVIDER_BACKEND_CUSTOM_OPENAI)
        return llm::PROVIDER_CREDENTIAL_REQUIREMENT_OPTIONAL;
    return llm::PROVIDER_CREDENTIAL_REQUIREMENT_UNSPECIFIED;
}

} // namespace tolvane
