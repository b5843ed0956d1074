#include "features/plugin_settings/data/rerank/rerank_service_client.h"

namespace tolvane {

namespace rr = brivanta::client::plugins::rerank;

QCoro::Task<UnaryResult<rr::RerankResponse>> RerankServiceClient::rerank(rr::RerankRequest request,
    CallOptions options, QObject* owner) const
{
    return calls_.unary<rr::RerankRequest, rr::RerankResponse>("/brivanta.client.plugins.rerank.RerankService/Rerank",
        std::move(request), std::move(options), owner);
}

} // namespace tolvane
