#pragma once

// One configured provider as every model choice of the app shows it. Built from the facade
// message by convertProviderDetail; the API key never comes back (only `hasApiKey`), and the
// node agent's own error text is replaced by the generic public message.
//
//   for (const auto& message : response.providers())
//       providers.append(convertProviderDetail(message));
//   if (providers[0].isUsable()) ...

#include "core/labels/data_processing_boundary.h"
#include "features/model_providers/data/model_reasoning_capabilities.h"
#include "features/model_providers/data/model_tool_capability_facts.h"
#include "features/model_providers/data/provider_capability.h"
#include "features/model_providers/data/provider_validation_report.h"

#include "brivanta/facade/llm/providers_models.pb.h"

#include <QDateTime>
#include <QList>
#include <QString>

#include <optional>

namespace tolvane {

namespace llm = brivanta::facade::llm;

struct ProviderDetail {
    QString providerId;
    QString presetId;
    QString name;
    QString alias;
    // The wire number of ProviderBackendType, kept as sent.
    int backendType = 0;
    // Wire members without a plain counterpart are left out.
    QList<ProviderCapability> capabilities;
    QString modelName;
    QString apiEndpoint;
    QString serviceRegion;
    QString credentialId;
    bool hasApiKey = false;
    QString keyGroupId;
    bool isActive = false;
    // Empty, or the generic internal-error public message.
    QString lastError;
    // Default for the capability that the list was filtered by.
    bool isDefaultForRequestedCapability = false;
    std::optional<QDateTime> lastUsedAt;
    std::optional<QDateTime> createdAt;
    std::optional<QDateTime> updatedAt;
    ProviderValidationReport validationReport;
    DataProcessingBoundary processingBoundary = DataProcessingBoundary::unspecified;
    ModelReasoningCapabilities reasoningCapabilities;
    std::optional<ModelToolCapabilityFacts> manualToolCapabilityOverride;
    int maxInputTokens = 0;

    // Switched on and its last validation passed.
    bool isUsable() const;
    bool operator==(const ProviderDetail&) const = default;
};

ProviderDetail convertProviderDetail(const llm::ProviderDetail& message);

} // namespace tolvane
