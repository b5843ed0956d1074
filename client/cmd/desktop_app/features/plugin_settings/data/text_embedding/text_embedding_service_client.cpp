#include "features/plugin_settings/data/text_embedding/text_embedding_service_client.h"

namespace tolvane {

namespace textpb = brivanta::client::plugins::text_embedding;

namespace {
const std::string kTextEmbeddingService = "/brivanta.client.plugins.text_embedding.TextEmbeddingService/";
}

QCoro::Task<UnaryResult<textpb::TextEmbedResponse>> TextEmbeddingServiceClient::textEmbed(
    textpb::TextEmbedRequest request, QObject* owner) const
{
    return calls_.unary<textpb::TextEmbedRequest, textpb::TextEmbedResponse>(kTextEmbeddingService + "TextEmbed", std::move(request),
        CallOptions{}, owner);
}

QCoro::Task<UnaryResult<textpb::GetProviderInfoResponse>> TextEmbeddingServiceClient::getProviderInfo(QObject* owner) const
{
    return calls_.unary<textpb::GetProviderInfoRequest, textpb::GetProviderInfoResponse>(kTextEmbeddingService + "GetProviderInfo", {},
        CallOptions{}, owner);
}

QCoro::Task<UnaryResult<textpb::UpdateProviderResponse>> TextEmbeddingServiceClient::updateProvider(
    textpb::UpdateProviderRequest request, QObject* owner) const
{
    return calls_.unary<textpb::UpdateProviderRequest, textpb::UpdateProviderResponse>(kTextEmbeddingService + "UpdateProvider",
        std::move(request), CallOptions{}, owner);
}

QCoro::Task<UnaryResult<textpb::GetTextEmbeddingMetricsResponse>> TextEmbeddingServiceClient::getMetrics(QObject* owner) const
{
    return calls_.unary<textpb::GetTextEmbeddingMetricsRequest, textpb::GetTextEmbeddingMetricsResponse>(kTextEmbeddingService + "GetMetrics",
        {}, CallOptions{}, owner);
}

} // namespace tolvane
