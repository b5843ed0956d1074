#pragma once

// The reranker setting of the node agent's feature service, with its own client beside the MCP
// feature service's. Without a connection every call fails at once with StateError "gRPC service
// unavailable"; a reply with `success` false throws its CommonPublicFailure, a failed call its
// GrpcPublicFailure. A read without settings is the default (off); a save must come back with the
// stored settings.

#include "features/settings/reranker/data/reranker_feature_gateway.h"

#include "features/llm/data/common/agent_facade_service.h"

namespace tolvane {

class RerankerFeatureGrpcService final : public RerankerFeatureGateway, private AgentFacadeService {
public:
    static RerankerFeatureGrpcService& instance();
    explicit RerankerFeatureGrpcService(const ChannelProvider& channels);

    QCoro::Task<RerankerConfig> getRerankerConfig() override;
    QCoro::Task<RerankerConfig> setRerankerConfig(RerankerConfig config) override;

private:
    QString serviceName() const override { return QStringLiteral("RerankerFeatureGrpcService"); }

    const ChannelProvider& channels_;
};

} // namespace tolvane
