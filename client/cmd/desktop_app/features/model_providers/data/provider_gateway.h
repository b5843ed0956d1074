#pragma once

// What the provider settings, the model choices and the provider list holders ask of the node
// agent's provider service; ProviderGrpcService is the real one, tests script their own.

#include "features/model_providers/data/default_providers.h"
#include "features/model_providers/data/provider_capability.h"
#include "features/model_providers/data/provider_changes.h"
#include "features/model_providers/data/provider_detail.h"
#include "features/model_providers/data/provider_key_group.h"
#include "features/model_providers/data/provider_mutation_result.h"
#include "features/model_providers/data/provider_preset.h"
#include "features/model_providers/data/unified_model_entry.h"

#include "brivanta/client/common/common.pb.h"

#include <QCoro/QCoroTask>
#include <QList>
#include <QString>

#include <optional>

namespace tolvane {

class ProviderGateway {
public:
    virtual ~ProviderGateway() = default;

    // Every provider without a filter; with one, those of that capability, flagged when default.
    virtual QCoro::Task<QList<ProviderDetail>> listProviders(std::optional<ProviderCapability> capabilityFilter = std::nullopt) = 0;
    virtual QCoro::Task<ProviderMutationResult> addProvider(NewProvider provider) = 0;
    virtual QCoro::Task<ProviderMutationResult> updateProvider(ProviderUpdate update) = 0;
    virtual QCoro::Task<void> removeProvider(QString providerId) = 0;
    virtual QCoro::Task<ProviderValidationReport> testProvider(QString providerId) = 0;
    virtual QCoro::Task<QList<ProviderPreset>> listPresets() = 0;
    virtual QCoro::Task<QList<ProviderKeyGroup>> listKeyGroups() = 0;
    virtual QCoro::Task<DefaultProviders> getAllDefaultModels() = 0;
    virtual QCoro::Task<void> setDefaultModel(ProviderCapability capability, QString providerId) = 0;
    virtual QCoro::Task<QList<UnifiedModelEntry>> listUnifiedModels(
        brivanta::client::common::WorkerType workerType = brivanta::client::common::WORKER_TYPE_UNSPECIFIED) = 0;
};

} // namespace tolvane
