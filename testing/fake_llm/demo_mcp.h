#pragma once

// The MCP demo of the fake node agent: two configured servers with their tools, and a market with
// an installable entry whose plan needs a token and an entry without a usable manifest. Switching
// servers and tools, adding or editing a server, discovering tools again and installing from the
// market change what the next listing shows; an install records an audit entry, and an installed
// market server is upgraded to the market's version through a reviewed plan (the market holds one
// version, so the upgrade changes nothing and is recorded as such). The same feature
// service keeps the knowledge answers' reranker settings (the built-in reranker at first) and the
// chats' web search settings (DuckDuckGo, on, five results at first): a key given is stored as
// the node agent stores it, so only `has_api_key` ever comes back.
//
//   DemoMcp mcp;
//   mcp.addTo(server);            // before server.start()

#include "brivanta/facade/llm/features.grpc.pb.h"

#include <mutex>
#include <vector>

namespace tolvane::test {

class FakeNodeAgentServer;

class DemoMcp final : public brivanta::facade::llm::FeatureService::Service {
public:
    DemoMcp();

    void addTo(FakeNodeAgentServer& server);

    grpc::Status ListMCPServers(grpc::ServerContext*, const brivanta::facade::llm::ListMCPServersRequest*,
        brivanta::facade::llm::ListMCPServersResponse* response) override;
    grpc::Status AddMCPServer(grpc::ServerContext*, const brivanta::facade::llm::AddMCPServerRequest* request,
        brivanta::facade::llm::AddMCPServerResponse* response) override;
    grpc::Status RemoveMCPServer(grpc::ServerContext*, const brivanta::facade::llm::RemoveMCPServerRequest* request,
        brivanta::facade::llm::RemoveMCPServerResponse* response) override;
    grpc::Status UpdateMCPServer(grpc::ServerContext*, const brivanta::facade::llm::UpdateMCPServerRequest* request,
        brivanta::facade::llm::UpdateMCPServerResponse* response) override;
    grpc::Status RefreshMCPTools(grpc::ServerContext*, const brivanta::facade::llm::RefreshMCPToolsRequest* request,
        brivanta::facade::llm::RefreshMCPToolsResponse* response) override;
    grpc::Status ListMCPTools(grpc::ServerContext*, const brivanta::facade::llm::ListMCPToolsRequest*,
        brivanta::facade::llm::ListMCPToolsResponse* response) override;
    grpc::Status SetMCPToolEnabled(grpc::ServerContext*, const brivanta::facade::llm::SetMCPToolEnabledRequest* request,
        brivanta::facade::llm::SetMCPToolEnabledResponse* response) override;
    grpc::Status ListMCPMarketEntries(grpc::ServerContext*, const brivanta::facade::llm::ListMCPMarketEntriesRequest* request,
        brivanta::facade::llm::ListMCPMarketEntriesResponse* response) override;
    grpc::Status PrepareMCPServerInstall(grpc::ServerContext*,
        const brivanta::facade::llm::PrepareMCPServerInstallRequest* request,
        brivanta::facade::llm::PrepareMCPServerInstallResponse* response) override;
    grpc::Status InstallMCPServer(grpc::ServerContext*, const brivanta::facade::llm::InstallMCPServerRequest* request,
        brivanta::facade::llm::InstallMCPServerResponse* response) override;
    grpc::Status PrepareMCPServerUpgrade(grpc::ServerContext*, const brivanta::facade::llm::PrepareMCPServerUpgradeRequest* request,
        brivanta::facade::llm::PrepareMCPServerUpgradeResponse* response) override;
    grpc::Status UpgradeMCPServer(grpc::ServerContext*, const brivanta::facade::llm::UpgradeMCPServerRequest* request,
        brivanta::facade::llm::UpgradeMCPServerResponse* response) override;
    grpc::Status CancelMCPServerUpgrade(grpc::ServerContext*, const brivanta::facade::llm::CancelMCPServerUpgradeRequest* request,
        brivanta::facade::llm::CancelMCPServerUpgradeResponse* response) override;
    grpc::Status ListMCPInstallAudits(grpc::ServerContext*, const brivanta::facade::llm::ListMCPInstallAuditsRequest* request,
        brivanta::facade::llm::ListMCPInstallAuditsResponse* response) override;
    grpc::Status GetWebSearchConfig(grpc::ServerContext*, const brivanta::facade::llm::GetWebSearchConfigRequest*,
        brivanta::facade::llm::GetWebSearchConfigResponse* response) override;
    grpc::Status SetWebSearchConfig(grpc::ServerContext*, const brivanta::facade::llm::SetWebSearchConfigRequest* request,
        brivanta::facade::llm::SetWebSearchConfigResponse* response) override;
    grpc::Status GetRerankerConfig(grpc::ServerContext*, const brivanta::facade::llm::GetRerankerConfigRequest*,
        brivanta::facade::llm::GetRerankerConfigResponse* response) override;
    grpc::Status SetRerankerConfig(grpc::ServerContext*, const brivanta::facade::llm::SetRerankerConfigRequest* request,
        brivanta::facade::llm::SetRerankerConfigResponse* response) override;

private:
    std::mutex mutex_;
    std::vector<brivanta::facade::llm::MCPServer> servers_;
    std::vector<brivanta::facade::llm::MCPTool> tools_;
    std::vector<brivanta::facade::llm::MCPMarketEntry> market_;
    std::vector<brivanta::facade::llm::MCPInstallAuditRecord> audits_;
    brivanta::facade::llm::RerankerSettings reranker_;
    brivanta::facade::llm::WebSearchSettings webSearch_;
    int added_ = 0;
    std::vector<std::string> upgradeSessions_;
};

} // namespace tolvane::test
