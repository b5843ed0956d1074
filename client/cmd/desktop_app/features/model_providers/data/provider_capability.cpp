/*
 * Converts between wire capabilities and the app's enum by shifting the number, since the app has
 * no unspecified member.
 */
#include "features/model_providers/data/provider_capability.h"

#include "core/utils/app_errors.h"

namespace tolvane {

std::optional<ProviderCapability> tryProviderCapabilityFromProto(int wire)
{
    if (wire < llm::PROVIDER_CAPABILITY_TEXT_EMBEDDING || wire > llm::PROVIDER_CAPABILITY_REALTIME_S2S)
        return std::nullopt;
    // The wire starts at 1 and the enum at 0, so wire 3 becomes position 2, `llm`.
    return static_cast<ProviderCapability>(wire - llm::PROVIDER_CAPABILITY_TEXT_EMBEDDING);
}

ProviderCapability providerCapabilityFromProto(int wire)
{
    if (const auto capability = tryProviderCapabilityFromProto(wire))
        return *capability;
    // Protobuf returns an empty name for an undeclared number, so the message then shows the
    // number itself, such as 42.
    const std::string& known = llm::ProviderCapability_Name(static_cast<llm::ProviderCapability>(wire));
    const QString name = known.empty() ? QString::number(wire) : QString::fromStdString(known);
    throw UnsupportedOperationError(QStringLiteral("Unknown ProviderCapability: ") + name);
}

llm::ProviderCapability providerCapabilityToProto(ProviderCapability capability)
{
    return static_cast<llm::ProviderCapability>(static_cast<int>(capability) + llm::PROVIDER_CAPABILITY_TEXT_EMBEDDING);
}

} // namespace tolvane
