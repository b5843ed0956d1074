#pragma once

// The two web search operations of the node agent's feature service, in the app's terms, over
// the facade class FeatureGrpcService. Both fail at once with StateError "gRPC service
// unavailable" while the connector has no channel; a reply with `success` false or without its
// settings throws its CommonPublicFailure, a failed call its GrpcPublicFailure.
//
//   WebSearchConfigService& service = WebSearchConfigService::instance();
//   const WebSearchConfig stored = co_await service.setWebSearchConfig(config.copyWith({.enabled = true}));

#include "features/mcp/data/web_search_config.h"

#include "features/llm/data/features/feature_grpc_service.h"

#include <QCoro/QCoroTask>

namespace tolvane {

class ChannelProvider;

class WebSearchConfigService {
public:
    static WebSearchConfigService& instance();
    explicit WebSearchConfigService(const ChannelProvider& channels);

    QCoro::Task<WebSearchConfig> getWebSearchConfig();
    // Answers the configuration as the node agent stored it.
    QCoro::Task<WebSearchConfig> setWebSearchConfig(WebSearchConfig config);

private:
    const ChannelProvider& channels_;
    FeatureGrpcService service_;
};

} // namespace tolvane
