#pragma once

// MCPFeatureGateway over the facade class FeatureGrpcService. Every operation fails at once with
// StateError "gRPC service unavailable" while the connector has no channel (a removal checks its
// server id and digest even before that); a reply without `success` throws its
// CommonPublicFailure, a failed call its GrpcPublicFailure. Nothing is retried.

#include "features/mcp/data/mcp_feature_gateway.h"

#include "features/llm/data/features/feature_grpc_service.h"

namespace tolvane {

class ChannelProvider;

class MCPFeatureGrpcGateway final : public MCPFeatureGateway {
public:
    static MCPFeatureGrpcGateway& instance();
    explicit MCPFeatureGrpcGateway(const ChannelProvider& channels);

    QCoro::Task<std::vector<MCPServer>> listMCPServers() override;
    QCoro::Task<MCPServer> addMCPServer(MCPServerDraft draft) override;
    QCoro::Task<MCPServer> updateMCPServer(MCPServerChange change) override;
    QCoro::Task<void> removeMCPServer(QString serverId, QByteArray dependencyImpactDigest,
        bool userConfirmedDependencyImpacts) override;
    QCoro::Task<int> refreshMCPTools(QString serverId) override;
    QCoro::Task<std::vector<MCPTool>> listMCPTools() override;
    QCoro::Task<void> setMCPToolEnabled(QString toolId, bool enabled) override;

    QCoro::Task<MCPMarketEntriesResult> listMCPMarketEntries(QString keyword, int limit, int offset) override;
    QCoro::Task<MCPServerInstallPlan> prepareMCPServerInstall(QString marketId,
        std::optional<QString> targetOs) override;
    QCoro::Task<MCPInstallResult> installMCPServer(MCPServerInstallPlan plan,
        std::vector<MCPInstallSecretInput> secrets) override;
    QCoro::Task<MCPServerUpgradePlan> prepareMCPServerUpgrade(QString marketId, QString serverId,
        std::optional<QString> targetOs) override;
    QCoro::Task<MCPInstallResult> upgradeMCPServer(MCPServerUpgradePlan plan,
        std::vector<MCPInstallSecretInput> secrets) override;
    QCoro::Task<bool> cancelMCPServerUpgrade(QString sessionId) override;
    QCoro::Task<MCPInstallAuditsResult> listMCPInstallAudits(int limit, int offset) override;

private:
    const ChannelProvider& channels_;
    FeatureGrpcService service_;
};

} // namespace tolvane
