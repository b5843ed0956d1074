#pragma once

#include "features/settings/reranker/data/reranker_config.h"

#include "core/state/provider.h"

#include <QCoro/QCoroTask>

#include <memory>

namespace tolvane {

// What the reranker settings ask of the node agent; failures go to the caller.
class RerankerFeatureGateway {
public:
    virtual ~RerankerFeatureGateway() = default;
    virtual QCoro::Task<RerankerConfig> getRerankerConfig() = 0;
    // The setting as the node agent stored it, which may differ from what was sent.
    virtual QCoro::Task<RerankerConfig> setRerankerConfig(RerankerConfig config) = 0;
};

// Always RerankerFeatureGrpcService::instance() unless a scope overrides it.
extern const Provider<std::shared_ptr<RerankerFeatureGateway>> rerankerFeatureGatewayProvider;

} // namespace tolvane
