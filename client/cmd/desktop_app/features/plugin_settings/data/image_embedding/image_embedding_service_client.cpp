#include "features/plugin_settings/data/image_embedding/image_embedding_service_client.h"

namespace tolvane {

namespace pb = brivanta::client::plugins::image_embedding;

namespace {
const std::string kImageEmbeddingService = "/brivanta.client.plugins.image_embedding.ImageEmbeddingService/";
}

QCoro::Task<UnaryResult<pb::ImageEmbedResponse>> ImageEmbeddingServiceClient::imageEmbed(
    pb::ImageEmbedRequest request, QObject* owner) const
{
    return calls_.unary<pb::ImageEmbedRequest, pb::ImageEmbedResponse>(kImageEmbeddingService + "ImageEmbed", std::move(request),
        CallOptions{}, owner);
}

QCoro::Task<UnaryResult<pb::GetProviderInfoResponse>> ImageEmbeddingServiceClient::getProviderInfo(QObject* owner) const
{
    return calls_.unary<pb::GetProviderInfoRequest, pb::GetProviderInfoResponse>(kImageEmbeddingService + "GetProviderInfo", {},
        CallOptions{}, owner);
}

QCoro::Task<UnaryResult<pb::UpdateProviderResponse>> ImageEmbeddingServiceClient::updateProvider(
    pb::UpdateProviderRequest request, QObject* owner) const
{
    return calls_.unary<pb::UpdateProviderRequest, pb::UpdateProviderResponse>(kImageEmbeddingService + "UpdateProvider",
        std::move(request), CallOptions{}, owner);
}

QCoro::Task<UnaryResult<pb::GetImageEmbeddingMetricsResponse>> ImageEmbeddingServiceClient::getMetrics(QObject* owner) const
{
    return calls_.unary<pb::GetImageEmbeddingMetricsRequest, pb::GetImageEmbeddingMetricsResponse>(kImageEmbeddingService + "GetMetrics",
        {}, CallOptions{}, owner);
}

} // namespace tolvane
