#pragma once

// The image OCR worker's single-image and batch recognition over its scoped plug-in calls; no
// deadline of their own.

#include "core/services/plugin_scoped_calls.h"

#include "brivanta/client/plugins/image_ocr/image_ocr_batch.pb.h"
#include "brivanta/client/plugins/image_ocr/image_ocr_service.pb.h"

namespace tolvane {

class ImageOcrServiceClient {
public:
    explicit ImageOcrServiceClient(PluginScopedCalls calls) : calls_(std::move(calls)) {}

    QCoro::Task<UnaryResult<brivanta::client::plugins::image_ocr::RecognizeImageResponse>> recognizeImage(
        brivanta::client::plugins::image_ocr::RecognizeImageRequest request, QObject* owner) const;

private:
    PluginScopedCalls calls_;
};

class ImageBatchServiceClient {
public:
    using ProgressStream = PluginScopedCalls::ScopedStreamPtr<
        brivanta::client::plugins::image_ocr::SubscribeBatchTaskProgressRequest,
        brivanta::client::plugins::image_ocr::BatchTaskProgressEvent>;

    explicit ImageBatchServiceClient(PluginScopedCalls calls) : calls_(std::move(calls)) {}

    QCoro::Task<UnaryResult<brivanta::client::plugins::image_ocr::SubmitBatchTaskResponse>> submitBatchTask(
        brivanta::client::plugins::image_ocr::SubmitBatchTaskRequest request, QObject* owner) const;
    ProgressStream subscribeBatchTaskProgress(
        brivanta::client::plugins::image_ocr::SubscribeBatchTaskProgressRequest request,
        StreamHandlers<brivanta::client::plugins::image_ocr::BatchTaskProgressEvent> handlers) const;
    QCoro::Task<UnaryResult<brivanta::client::plugins::image_ocr::GetBatchTaskResultResponse>> getBatchTaskResult(
        brivanta::client::plugins::image_ocr::GetBatchTaskResultRequest request, QObject* owner) const;

private:
    PluginScopedCalls calls_;
};

} // namespace tolvane
