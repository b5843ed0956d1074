#pragma once

// The text-embedding worker's service over its scoped plug-in calls; no deadline of its own.

#include "core/services/plugin_scoped_calls.h"

#include "brivanta/client/plugins/text_embedding/text_embedding.pb.h"

namespace tolvane {

class TextEmbeddingServiceClient {
public:
    explicit TextEmbeddingServiceClient(PluginScopedCalls calls) : calls_(std::move(calls)) {}

    QCoro::Task<UnaryResult<brivanta::client::plugins::text_embedding::TextEmbedResponse>> textEmbed(
        brivanta::client::plugins::text_embedding::TextEmbedRequest request, QObject* owner) const;
    QCoro::Task<UnaryResult<brivanta::client::plugins::text_embedding::GetProviderInfoResponse>> getProviderInfo(
        QObject* owner) const;
    QCoro::Task<UnaryResult<brivanta::client::plugins::text_embedding::UpdateProviderResponse>> updateProvider(
        brivanta::client::plugins::text_embedding::UpdateProviderRequest request, QObject* owner) const;
    QCoro::Task<UnaryResult<brivanta::client::plugins::text_embedding::GetTextEmbeddingMetricsResponse>> getMetrics(
        QObject* owner) const;

private:
    PluginScopedCalls calls_;
};

} // namespace tolvane
