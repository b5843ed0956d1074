#pragma once

// The image-embedding worker's service over its scoped plug-in calls; no deadline of its own.

#include "core/services/plugin_scoped_calls.h"

#include "brivanta/client/plugins/image_embedding/image_embedding.pb.h"

namespace tolvane {

class ImageEmbeddingServiceClient {
public:
    explicit ImageEmbeddingServiceClient(PluginScopedCalls calls) : calls_(std::move(calls)) {}

    QCoro::Task<UnaryResult<brivanta::client::plugins::image_embedding::ImageEmbedResponse>> imageEmbed(
        brivanta::client::plugins::image_embedding::ImageEmbedRequest request, QObject* owner) const;
    QCoro::Task<UnaryResult<brivanta::client::plugins::image_embedding::GetProviderInfoResponse>> getProviderInfo(
        QObject* owner) const;
    QCoro::Task<UnaryResult<brivanta::client::plugins::image_embedding::UpdateProviderResponse>> updateProvider(
        brivanta::client::plugins::image_embedding::UpdateProviderRequest request, QObject* owner) const;
    QCoro::Task<UnaryResult<brivanta::client::plugins::image_embedding::GetImageEmbeddingMetricsResponse>> getMetrics(
        QObject* owner) const;

private:
    PluginScopedCalls calls_;
};

} // namespace tolvane
