/*
 * Builds protobuf requests from plain arguments and reads replies into values the app can look up
 * or show. The request builders only fill in fields; they check nothing and send nothing. On the
 * reply side, readDefaults asks capabilityOfWorkerType for the key under which each provider is
 * filed. The functions are static and share no state, so they can be called in any order.
 */
#include "features/llm/data/providers/model_catalog_lists.h"

#include <algorithm>

namespace tolvane {

llm::SetDefaultModelRequest ModelLists::setDefaultModel(const std::string& providerId,
    llm::ProviderCapability capability)
{
    llm::SetDefaultModelRequest request;
    request.set_provider_id(providerId);
    request.set_capability(capability);
    return request;
}

llm::ListUnifiedModelsRequest ModelLists::listUnifiedModels(common::WorkerType workerType)
{
    llm::ListUnifiedModelsRequest request;
    request.set_worker_type(workerType);
    return request;
}

// An endpoint left out by the caller is an empty QString and goes into the request as an empty
// string.
llm::ListRuntimeModelsRequest ModelLists::listRuntimeModels(llm::ProviderBackendType backendType,
    const QString& apiEndpoint)
{
    llm::ListRuntimeModelsRequest request;
    request.set_backend_type(backendType);
    request.set_api_endpoint(apiEndpoint.toStdString());
    return request;
}

llm::ListProviderModelCatalogRequest ModelLists::listCatalog(const std::string& providerId)
{
    llm::ListProviderModelCatalogRequest request;
    request.set_provider_id(providerId);
    request.set_include_unavailable(true);
    return request;
}

llm::RefreshProviderModelCatalogRequest ModelLists::refreshCatalog(const std::string& providerId,
    bool forceRefresh)
{
    llm::RefreshProviderModelCatalogRequest request;
    request.set_provider_id(providerId);
    request.set_force_refresh(forceRefresh);
    return request;
}

// Takes an int rather than the enum, so a number that the app's enum lacks can be passed too. Such
// a number ends in the default branch, as WORKER_TYPE_UNSPECIFIED does, and yields nothing.
std::optional<llm::ProviderCapability> ModelLists::capabilityOfWorkerType(int workerType)
{
    switch (workerType) {
    case common::WORKER_TYPE_TEXT_EMBEDDING:
        return llm::PROVIDER_CAPABILITY_TEXT_EMBEDDING;
    case common::WORKER_TYPE_IMAGE_EMBEDDING:
        return llm::PROVIDER_CAPABILITY_IMAGE_EMBEDDING;
    case common::WORKER_TYPE_LLM:
        return llm::PROVIDER_CAPABILITY_LLM;
    case common::WORKER_TYPE_VLM:
        return llm::PROVIDER_CAPABILITY_VLM;
    case common::WORKER_TYPE_RERANK:
        return llm::PROVIDER_CAPABILITY_RERANK;
    case common::WORKER_TYPE_ASR:
        return llm::PROVIDER_CAPABILITY_SPEECH_TO_TEXT;
    case common::WORKER_TYPE_TTS:
        return llm::PROVIDER_CAPABILITY_TEXT_TO_SPEECH;
    case common::WORKER_TYPE_S2S:
        return llm::PROVIDER_CAPABILITY_REALTIME_S2S;
    default:
        return std::nullopt;
    }
}

ModelLists::Defaults ModelLists::readDefaults(const llm::GetAllDefaultModelsResponse& response)
{
    Defaults defaults;
    for (const auto& entry : response.defaults()) {
        const auto capability = capabilityOfWorkerType(entry.worker_type());
        // A skipped entry leaves an earlier one standing: an empty provider id does not clear the
        // default already filed for that capability.
        if (!capability || entry.provider_id().empty())
            continue;
        // A linear search in a vector keeps the order of the reply, and the list stays short
        // because the switch above yields eight capabilities at most. For example, LLM to a, VLM
        // to b, then LLM to c gives LLM to c followed by VLM to b.
        const auto filed = std::find_if(defaults.begin(), defaults.end(),
            [&](const auto& stored) { return stored.first == *capability; });
        if (filed != defaults.end())
            filed->second = entry.provider_id();
        else
            defaults.emplace_back(*capability, entry.provider_id());
    }
    return defaults;
}

bool ModelLists::isAvailable(const llm::UnifiedModelEntry& entry)
{
    // The presence test separates an omitted field from an explicit false. Reading available()
    // alone would give the protobuf default, false, and turn a model that says nothing into an
    // unavailable one.
    return !entry.has_available() || entry.available();
}

QString ModelLists::displayName(const llm::RuntimeModelEntry& entry)
{
    return QString::fromStdString(entry.display_name().empty() ? entry.model_id() : entry.display_name());
}

} // namespace tolvane
