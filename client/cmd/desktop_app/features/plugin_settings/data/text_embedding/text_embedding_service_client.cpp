#include "features/plugin_settings/data/text_embedding/text_embedding_service_client.h"

namespace tolvane {

namespace pb = brivanta::client::plugins::text_embedding;

namespace {
const std::string kService = "/brivanta.client.plugins.text_embedding.TextEmbeddingService/";
}

QCoro::Task<UnaryResult<pb::TextEmbedResponse>> TextEmbeddingServiceClient::textEmbed(
    pb::TextEmbedRequest request, QObject* owner) const
{
    return calls_.unary<pb::TextEmbedRequest, pb::TextEmbedResponse>(kService + "TextEmbed", std::move(request),
        CallOptions{}, owner);
}

QCoro::Task<UnaryResult<pb::GetProviderInfoResponse>> TextEmbeddingServiceClient::getProviderInfo(QObject* owner) const
{
    return calls_.unary<pb::GetProviderInfoRequest, pb::GetProviderInfoResponse>(kService + "GetProviderInfo", {},
        CallOptions{}, owner);
}

QCoro::Task<UnaryResult<pb::UpdateProviderResponse>> TextEmbeddingServiceClient::updateProvider(
    pb::UpdateProviderRequest request, QObject* owner) const
{
    return calls_.unary<pb::UpdateProviderRequest, pb::UpdateProviderResponse>(kService + "UpdateProvider",
        std::move(request), CallOptions{}, owner);
}

QCoro::Task<UnaryResult<pb::GetTextEmbeddingMetricsResponse>> TextEmbeddingServiceClient::getMetrics(QObject* owner) const
{
    return calls_.unary<pb::GetTextEmbeddingMetricsRequest, pb::GetTextEmbeddingMetricsResponse>(kService + "GetMetrics",
        {}, CallOptions{}, owner);
}

} // namespace tolvane
