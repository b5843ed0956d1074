#pragma once

// The default provider per capability, in the order the capabilities were first filed, and the
// worker type each default is reported under.
//
//   const DefaultProviders defaults = convertDefaultProviders(response);
//   const QString llmDefault = defaults.value(ProviderCapability::llm);

#include "features/model_providers/data/provider_capability.h"

#include "brivanta/facade/llm/providers_models.pb.h"

#include <QList>
#include <QPair>
#include <QString>

#include <optional>

namespace tolvane {

namespace llm = brivanta::facade::llm;

struct DefaultProviders {
    QList<QPair<ProviderCapability, QString>> entries;

    // Empty when the capability has no default.
    QString value(ProviderCapability capability) const;
    bool operator==(const DefaultProviders&) const = default;
};

// Nothing for worker types without a provider capability, translation among them.
std::optional<ProviderCapability> providerCapabilityForWorkerType(int workerType);
DefaultProviders convertDefaultProviders(const llm::GetAllDefaultModelsResponse& response);

} // namespace tolvane
