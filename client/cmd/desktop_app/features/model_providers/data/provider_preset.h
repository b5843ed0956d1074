#pragma once

// A template offered when adding a provider, in the order the node agent sends them. Whether it
// needs a key follows the facade layer's resolveCredentialRequirement.

#include "features/model_providers/data/provider_capability.h"

#include "brivanta/facade/llm/providers_models.pb.h"

#include <QList>
#include <QString>
#include <QStringList>

namespace tolvane {

namespace llm = brivanta::facade::llm;

// A member's position is its wire number.
enum class ProviderCredentialRequirement { unspecified, none, optional, required };

struct ProviderRecommendedModel {
    QString modelId;
    QList<ProviderCapability> capabilities;
    bool operator==(const ProviderRecommendedModel&) const = default;
};

struct ProviderPreset {
    QString presetId;
    QString displayName;
    QString description;
    // The wire number of ProviderBackendType.
    int backendType = 0;
    QString defaultApiEndpoint;
    ProviderCredentialRequirement credentialRequirement = ProviderCredentialRequirement::unspecified;
    QList<ProviderCapability> supportedCapabilities;
    QStringList recommendedModels;
    QList<ProviderRecommendedModel> recommendedModelOptions;
    bool operator==(const ProviderPreset&) const = default;
};

// Capabilities the app does not know are left out.
ProviderPreset convertProviderPreset(const llm::ProviderPreset& message);

} // namespace tolvane
