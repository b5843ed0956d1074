#include "features/plugin_settings/data/image/image_status_clients.h"

namespace tolvane {

namespace ocr = brivanta::client::plugins::image_ocr;

QCoro::Task<UnaryResult<ocr::GetMetricsResponse>> ImageMetricsServiceClient::getMetrics(
    ocr::GetMetricsRequest request, QObject* owner) const
{
    return calls_.unary<ocr::GetMetricsRequest, ocr::GetMetricsResponse>(
        "/brivanta.client.plugins.image_ocr.ImageMetricsService/GetMetrics", std::move(request), CallOptions{}, owner);
}

ImageMetricsServiceClient::MetricsStream ImageMetricsServiceClient::subscribeMetrics(
    ocr::SubscribeMetricsRequest request, StreamHandlers<ocr::GetMetricsResponse> handlers) const
{
    return calls_.serverStream<ocr::SubscribeMetricsRequest, ocr::GetMetricsResponse>(
        "/brivanta.client.plugins.image_ocr.ImageMetricsService/SubscribeMetrics", std::move(request), CallOptions{},
        std::move(handlers));
}

QCoro::Task<UnaryResult<ocr::GetQueueStatusResponse>> ImageQueueServiceClient::getQueueStatus(QObject* owner) const
{
    return calls_.unary<ocr::GetQueueStatusRequest, ocr::GetQueueStatusResponse>(
        "/brivanta.client.plugins.image_ocr.ImageQueueService/GetQueueStatus", {}, CallOptions{}, owner);
}

QCoro::Task<UnaryResult<ocr::GetSupportedEnginesResponse>> ImageEngineServiceClient::getSupportedEngines(
    QObject* owner) const
{
    return calls_.unary<ocr::GetSupportedEnginesRequest, ocr::GetSupportedEnginesResponse>(
        "/brivanta.client.plugins.image_ocr.ImageEngineService/GetSupportedEngines", {}, CallOptions{}, owner);
}

} // namespace tolvane
