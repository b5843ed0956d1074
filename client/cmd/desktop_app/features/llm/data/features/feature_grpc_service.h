#pragma once

// The node agent's service for MCP servers and tools, their install and upgrade plans and market, web search and reranker settings.
// Each method makes one call with the caller's deadline (30 s when none is given); failed calls
// throw GrpcPublicFailure and failed replies CommonPublicFailure, also a successful reply without
// the server, plan or settings it exists to return. Requests are built by McpServerRequests,
// McpServerUpdate, McpMarketRequests, WebSearchSettings and RerankerSettingsRules; a request they
// would refuse (a removal without a full impact digest, a reranker plugin without a model) throws
// LlmRequestError before anything is sent. Secrets that a request carries (API keys, environment
// and header values, install secrets) are wiped once the call is over. An update whose reply does
// not show the change (arguments still there, the switch not moved) throws LlmReplyError.

#include "features/llm/data/common/agent_facade_service.h"

#include "core/grpc/stream_call.h"

#include "brivanta/facade/llm/features.pb.h"

#include <QCoro/QCoroTask>

#include <chrono>
#include <optional>

namespace tolvane {

namespace llm = brivanta::facade::llm;

// The calls that send the request and check the reply, nothing more: one row each
// (see TOLVANE_LLM_DECLARE_CALL).
#define TOLVANE_FEATURE_CALLS(CALL)                                                                                                                               \
    CALL(listMCPServers, ListMCPServers, ListMCPServersRequest, ListMCPServersResponse, kDefaultTimeout, Checked)                                                 \
    CALL(refreshMCPTools, RefreshMCPTools, RefreshMCPToolsRequest, RefreshMCPToolsResponse, kDefaultTimeout, Checked)                                             \
    CALL(listMCPTools, ListMCPTools, ListMCPToolsRequest, ListMCPToolsResponse, kDefaultTimeout, Checked)                                                         \
    CALL(setMCPToolEnabled, SetMCPToolEnabled, SetMCPToolEnabledRequest, SetMCPToolEnabledResponse, kDefaultTimeout, Checked)                                     \
    CALL(listMCPMarketEntries, ListMCPMarketEntries, ListMCPMarketEntriesRequest, ListMCPMarketEntriesResponse, kDefaultTimeout, Checked)                         \
    CALL(prepareMCPServerInstall, PrepareMCPServerInstall, PrepareMCPServerInstallRequest, PrepareMCPServerInstallResponse, kDefaultTimeout, Requiring, has_plan) \
    CALL(cancelMCPServerUpgrade, CancelMCPServerUpgrade, CancelMCPServerUpgradeRequest, CancelMCPServerUpgradeResponse, kDefaultTimeout, Checked)                 \
    CALL(listMCPInstallAudits, ListMCPInstallAudits, ListMCPInstallAuditsRequest, ListMCPInstallAuditsResponse, kDefaultTimeout, Checked)                         \
    CALL(getWebSearchConfig, GetWebSearchConfig, GetWebSearchConfigRequest, GetWebSearchConfigResponse, kDefaultTimeout, Requiring, has_settings)                 \
    CALL(getRerankerConfig, GetRerankerConfig, GetRerankerConfigRequest, GetRerankerConfigResponse, kDefaultTimeout, Requiring, has_settings)

class FeatureGrpcService : public AgentFacadeService {
public:
    static FeatureGrpcService& instance();
    using AgentFacadeService::AgentFacadeService;

    using Timeout = std::optional<std::chrono::milliseconds>;

    TOLVANE_FEATURE_CALLS(TOLVANE_LLM_DECLARE_CALL)
    QCoro::Task<llm::AddMCPServerResponse> addMCPServer(
        llm::AddMCPServerRequest request, Timeout timeout = std::nullopt) const;
    QCoro::Task<llm::UpdateMCPServerResponse> updateMCPServer(
        llm::UpdateMCPServerRequest request, Timeout timeout = std::nullopt) const;
    QCoro::Task<llm::RemoveMCPServerResponse> removeMCPServer(
        llm::RemoveMCPServerRequest request, Timeout timeout = std::nullopt) const;
    QCoro::Task<llm::InstallMCPServerResponse> installMCPServer(
        llm::InstallMCPServerRequest request, Timeout timeout = std::nullopt) const;
    QCoro::Task<llm::PrepareMCPServerUpgradeResponse> prepareMCPServerUpgrade(
        llm::PrepareMCPServerUpgradeRequest request, Timeout timeout = std::nullopt) const;
    QCoro::Task<llm::UpgradeMCPServerResponse> upgradeMCPServer(
        llm::UpgradeMCPServerRequest request, Timeout timeout = std::nullopt) const;
    QCoro::Task<llm::SetWebSearchConfigResponse> setWebSearchConfig(
        llm::SetWebSearchConfigRequest request, Timeout timeout = std::nullopt) const;
    QCoro::Task<llm::SetRerankerConfigResponse> setRerankerConfig(
        llm::SetRerankerConfigRequest request, Timeout timeout = std::nullopt) const;

protected:
    QString serviceName() const override { return QStringLiteral("FeatureGrpcService"); }
};

} // namespace tolvane
