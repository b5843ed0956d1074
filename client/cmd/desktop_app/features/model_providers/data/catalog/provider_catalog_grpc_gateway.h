#pragma once

// The catalogue calls of the node agent's provider service, cancellable while in flight. A list
// answer counts by `success` first, a refresh answer by `error` first (its snapshot stands
// whatever `success` says); a successful answer without a snapshot fails with StateError
// "目录响应缺失", and the snapshot itself must pass the conversion's checks.

#include "features/model_providers/data/catalog/provider_catalog_gateway.h"

#include "features/llm/data/common/agent_facade_service.h"

namespace tolvane {

class ProviderCatalogGrpcGateway final : public ProviderCatalogGateway, private AgentFacadeService {
public:
    static ProviderCatalogGrpcGateway& instance();
    explicit ProviderCatalogGrpcGateway(const ChannelProvider& channels);

    static constexpr std::chrono::seconds kListTimeout{4};
    static constexpr std::chrono::seconds kRefreshTimeout{12};

    std::shared_ptr<ProviderCatalogRequest> requestProviderModelCatalog(const QString& providerId,
        bool refresh) override;

private:
    QString serviceName() const override { return QStringLiteral("ProviderCatalogGrpcGateway"); }

    template <class Request, class Response>
    std::shared_ptr<ProviderCatalogRequest> start(const char* method, Request request,
        std::chrono::seconds timeout,
        std::function<ProviderModelCatalogSnapshot(const Response&)> read);

    const ChannelProvider& channels_;
};

} // namespace tolvane
