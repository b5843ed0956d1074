#include "features/plugin_settings/data/image/image_recognition_clients.h"

namespace tolvane {

namespace ocr = brivanta::client::plugins::image_ocr;

namespace {
const std::string kBatch = "/brivanta.client.plugins.image_ocr.ImageBatchService/";
}

QCoro::Task<UnaryResult<ocr::RecognizeImageResponse>> ImageOcrServiceClient::recognizeImage(
    ocr::RecognizeImageRequest request, QObject* owner) const
{
    return calls_.unary<ocr::RecognizeImageRequest, ocr::RecognizeImageResponse>(
        "/brivanta.client.plugins.image_ocr.ImageOcrService/RecognizeImage", std::move(request), CallOptions{}, owner);
}

QCoro::Task<UnaryResult<ocr::SubmitBatchTaskResponse>> ImageBatchServiceClient::submitBatchTask(
    ocr::SubmitBatchTaskRequest request, QObject* owner) const
{
    return calls_.unary<ocr::SubmitBatchTaskRequest, ocr::SubmitBatchTaskResponse>(kBatch + "SubmitBatchTask",
        std::move(request), CallOptions{}, owner);
}

ImageBatchServiceClient::ProgressStream ImageBatchServiceClient::subscribeBatchTaskProgress(
    ocr::SubscribeBatchTaskProgressRequest request, StreamHandlers<ocr::BatchTaskProgressEvent> handlers) const
{
    return calls_.serverStream<ocr::SubscribeBatchTaskProgressRequest, ocr::BatchTaskProgressEvent>(
        kBatch + "SubscribeBatchTaskProgress", std::move(request), CallOptions{}, std::move(handlers));
}

QCoro::Task<UnaryResult<ocr::GetBatchTaskResultResponse>> ImageBatchServiceClient::getBatchTaskResult(
    ocr::GetBatchTaskResultRequest request, QObject* owner) const
{
    return calls_.unary<ocr::GetBatchTaskResultRequest, ocr::GetBatchTaskResultResponse>(kBatch + "GetBatchTaskResult",
        std::move(request), CallOptions{}, owner);
}

} // namespace tolvane
