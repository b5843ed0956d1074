#pragma once

// What the provider forms hand to addProvider and updateProvider. The API key is user data in
// transit only: it goes into the one request that needs it and is not kept, logged or shown.

#include "features/model_providers/data/model_tool_capability_facts.h"
#include "features/model_providers/data/provider_capability.h"

#include "brivanta/facade/llm/providers_models.pb.h"

#include <QList>
#include <QString>

#include <optional>

namespace tolvane {

namespace llm = brivanta::facade::llm;

struct NewProvider {
    QString name;
    // The wire number of ProviderBackendType; a number that names none is sent as UNSPECIFIED.
    int backendType = 0;
    QString presetId;
    QString modelName;
    QList<ProviderCapability> capabilities;
    std::optional<QString> alias;
    std::optional<QString> apiEndpoint;
    // Sent trimmed; a key blank after trimming is not sent.
    std::optional<QString> apiKey;
    std::optional<QString> serviceRegion;
    std::optional<QString> credentialId;
    std::optional<QString> keyGroupId;
    std::optional<ModelToolCapabilityFacts> manualToolCapabilityOverride;
};

// Only what is given is sent. An empty key keeps the stored one; an override goes only with the
// capabilities; the key group never changes.
struct ProviderUpdate {
    QString providerId;
    std::optional<QString> name;
    std::optional<QString> alias;
    std::optional<QString> modelName;
    std::optional<QString> apiEndpoint;
    std::optional<QString> apiKey;
    std::optional<QString> serviceRegion;
    std::optional<QString> credentialId;
    std::optional<bool> isActive;
    std::optional<QList<ProviderCapability>> capabilities;
    std::optional<ModelToolCapabilityFacts> manualToolCapabilityOverride;
};

llm::AddProviderRequest buildAddProviderRequest(const NewProvider& provider);
// Through the facade layer's buildProviderUpdate; throws LlmRequestError for a blank id.
llm::UpdateProviderRequest buildProviderUpdateRequest(const ProviderUpdate& update);

} // namespace tolvane
