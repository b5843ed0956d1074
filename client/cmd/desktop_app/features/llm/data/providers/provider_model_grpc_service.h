#pragma once

// The node agent's service for model providers, presets, key groups, default models, model lists and the model catalogue.
// Each method makes one call with the caller's deadline (30 s when none is given); failed calls
// throw GrpcPublicFailure and failed replies CommonPublicFailure. A catalogue listing is read by
// `success` first, a refresh by `error` first (its snapshot stands whatever `success` says); a
// catalogue without its snapshot, or one that breaks the catalogue rules (ModelCatalogSnapshot),
// throws LlmReplyError. Requests are built by ModelLists and buildProviderUpdate; the API key that
// an added or updated provider carries is wiped once the call is over.

#include "features/llm/data/common/agent_facade_service.h"

#include "core/grpc/stream_call.h"

#include "brivanta/facade/llm/providers_models.pb.h"

#include <QCoro/QCoroTask>

#include <chrono>
#include <optional>

namespace tolvane {

namespace llm = brivanta::facade::llm;

// The calls that send the request and check the reply, nothing more: one row each
// (see TOLVANE_LLM_DECLARE_CALL).
#define TOLVANE_PROVIDER_MODEL_CALLS(CALL)                                                                                            \
    CALL(getAllDefaultModels, GetAllDefaultModels, GetAllDefaultModelsRequest, GetAllDefaultModelsResponse, kDefaultTimeout, Checked) \
    CALL(listKeyGroups, ListKeyGroups, ListKeyGroupsRequest, ListKeyGroupsResponse, kDefaultTimeout, Checked)                         \
    CALL(listPresets, ListPresets, ListPresetsRequest, ListPresetsResponse, kDefaultTimeout, Checked)                                 \
    CALL(listProviders, ListProviders, ListProvidersRequest, ListProvidersResponse, kDefaultTimeout, Checked)                         \
    CALL(listRuntimeModels, ListRuntimeModels, ListRuntimeModelsRequest, ListRuntimeModelsResponse, kRuntimeModelsTimeout, Checked)   \
    CALL(listUnifiedModels, ListUnifiedModels, ListUnifiedModelsRequest, ListUnifiedModelsResponse, kDefaultTimeout, Checked)         \
    CALL(removeProvider, RemoveProvider, RemoveProviderRequest, RemoveProviderResponse, kDefaultTimeout, Checked)                     \
    CALL(setDefaultModel, SetDefaultModel, SetDefaultModelRequest, SetDefaultModelResponse, kDefaultTimeout, Checked)                 \
    CALL(testProvider, TestProvider, TestProviderRequest, TestProviderResponse, kTestTimeout, Checked)

class ProviderModelGrpcService : public AgentFacadeService {
public:
    static ProviderModelGrpcService& instance();
    using AgentFacadeService::AgentFacadeService;

    using Timeout = std::optional<std::chrono::milliseconds>;
    // The deadlines the callers give when they name none; the other calls take the 30 s default.
    static constexpr std::chrono::seconds kTestTimeout{30};
    static constexpr std::chrono::seconds kRuntimeModelsTimeout{8};
    static constexpr std::chrono::seconds kCatalogTimeout{4};
    static constexpr std::chrono::seconds kCatalogRefreshTimeout{12};

    QCoro::Task<llm::AddProviderResponse> addProvider(
        llm::AddProviderRequest request, Timeout timeout = std::nullopt) const;
    TOLVANE_PROVIDER_MODEL_CALLS(TOLVANE_LLM_DECLARE_CALL)
    QCoro::Task<llm::ListProviderModelCatalogResponse> listProviderModelCatalog(
        llm::ListProviderModelCatalogRequest request, Timeout timeout = std::nullopt) const;
    QCoro::Task<llm::RefreshProviderModelCatalogResponse> refreshProviderModelCatalog(
        llm::RefreshProviderModelCatalogRequest request, Timeout timeout = std::nullopt) const;
    QCoro::Task<llm::UpdateProviderResponse> updateProvider(
        llm::UpdateProviderRequest request, Timeout timeout = std::nullopt) const;

protected:
    QString serviceName() const override { return QStringLiteral("ProviderModelGrpcService"); }
};

} // namespace tolvane
