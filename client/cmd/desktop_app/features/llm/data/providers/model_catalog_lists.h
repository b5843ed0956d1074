#pragma once

// Requests of the default-model and model-list methods, and how their replies are read: defaults
// reported per worker type are filed by provider capability, an entry without an availability is
// available, a runtime model without a display name shows its id.

#include "brivanta/facade/llm/providers_models.pb.h"

#include <QString>

#include <optional>
#include <string>
#include <utility>
#include <vector>

namespace tolvane {

namespace llm = brivanta::facade::llm;
namespace common = brivanta::client::common;

class ModelLists {
public:
    static llm::SetDefaultModelRequest setDefaultModel(const std::string& providerId,
        llm::ProviderCapability capability);
    // UNSPECIFIED when the caller names no worker type.
    static llm::ListUnifiedModelsRequest listUnifiedModels(
        common::WorkerType workerType = common::WORKER_TYPE_UNSPECIFIED);
    static llm::ListRuntimeModelsRequest listRuntimeModels(llm::ProviderBackendType backendType,
        const QString& apiEndpoint = {});
    // Unavailable models are listed too, so the form can tell why one is missing.
    static llm::ListProviderModelCatalogRequest listCatalog(const std::string& providerId);
    static llm::RefreshProviderModelCatalogRequest refreshCatalog(const std::string& providerId,
        bool forceRefresh);

    // The provider capability whose default a worker type reports; nothing for the others.
    static std::optional<llm::ProviderCapability> capabilityOfWorkerType(int workerType);
    // Entries of other worker types and entries without a provider are ignored; a later entry
    // for one capability wins but keeps the place where that capability was first filed.
    using Defaults = std::vector<std::pair<llm::ProviderCapability, std::string>>;
    static Defaults readDefaults(
        const llm::GetAllDefaultModelsResponse& response);

    static bool isAvailable(const llm::UnifiedModelEntry& entry);
    static QString displayName(const llm::RuntimeModelEntry& entry);
};

} // namespace tolvane
