#pragma once

// The image OCR worker's metrics (once or as a stream), queue status and engine catalogue over
// its scoped plug-in calls; no deadline of their own. The metrics stream stays open until its
// handle is cancelled or dropped, or the worker ends it.

#include "core/services/plugin_scoped_calls.h"

#include "brivanta/client/plugins/image_ocr/image_metrics_service.pb.h"
#include "brivanta/client/plugins/image_ocr/image_ocr_engine.pb.h"
#include "brivanta/client/plugins/image_ocr/image_ocr_queue.pb.h"

namespace tolvane {

class ImageMetricsServiceClient {
public:
    using MetricsStream = PluginScopedCalls::ScopedStreamPtr<brivanta::client::plugins::image_ocr::SubscribeMetricsRequest,
        brivanta::client::plugins::image_ocr::GetMetricsResponse>;

    explicit ImageMetricsServiceClient(PluginScopedCalls calls) : calls_(std::move(calls)) {}

    QCoro::Task<UnaryResult<brivanta::client::plugins::image_ocr::GetMetricsResponse>> getMetrics(
        brivanta::client::plugins::image_ocr::GetMetricsRequest request, QObject* owner) const;
    MetricsStream subscribeMetrics(brivanta::client::plugins::image_ocr::SubscribeMetricsRequest request,
        StreamHandlers<brivanta::client::plugins::image_ocr::GetMetricsResponse> handlers) const;

private:
    PluginScopedCalls calls_;
};

class ImageQueueServiceClient {
public:
    explicit ImageQueueServiceClient(PluginScopedCalls calls) : calls_(std::move(calls)) {}

    QCoro::Task<UnaryResult<brivanta::client::plugins::image_ocr::GetQueueStatusResponse>> getQueueStatus(
        QObject* owner) const;

private:
    PluginScopedCalls calls_;
};

class ImageEngineServiceClient {
public:
    explicit ImageEngineServiceClient(PluginScopedCalls calls) : calls_(std::move(calls)) {}

    QCoro::Task<UnaryResult<brivanta::client::plugins::image_ocr::GetSupportedEnginesResponse>> getSupportedEngines(
        QObject* owner) const;

private:
    PluginScopedCalls calls_;
};

} // namespace tolvane
