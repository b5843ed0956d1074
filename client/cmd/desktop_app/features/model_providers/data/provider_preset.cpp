#include "features/model_providers/data/provider_preset.h"

#include "features/llm/data/providers/provider_credential_requirement.h"
#include "core/services/wire_text_list.h"
#include "core/utils/enum_fallback.h"

namespace tolvane {

namespace {

template <class WireList>
QList<ProviderCapability> knownCapabilities(const WireList& wire)
{
    QList<ProviderCapability> capabilities;
    for (const int value : wire) {
        if (const auto capability = tryProviderCapabilityFromProto(value))
            capabilities.append(*capability);
    }
    return capabilities;
}

} // namespace

ProviderPreset convertProviderPreset(const llm::ProviderPreset& message)
{
    ProviderPreset preset;
    preset.presetId = QString::fromStdString(message.preset_id());
    preset.displayName = QString::fromStdString(message.display_name());
    preset.description = QString::fromStdString(message.description());
    preset.backendType = message.backend_type();
    preset.defaultApiEndpoint = QString::fromStdString(message.default_api_endpoint());
    preset.credentialRequirement = enumOrUnspecified(resolveCredentialRequirement(message),
        ProviderCredentialRequirement::required);
    preset.supportedCapabilities = knownCapabilities(message.supported_capabilities());
    preset.recommendedModels = wireTextList(message.recommended_models());
    for (const auto& option : message.recommended_model_options())
        preset.recommendedModelOptions.append({QString::fromStdString(option.model_id()), knownCapabilities(option.capabilities())});
    return preset;
}

} // namespace tolvane
