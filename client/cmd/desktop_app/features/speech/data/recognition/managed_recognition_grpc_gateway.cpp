#include "features/speech/data/recognition/managed_recognition_grpc_gateway.h"

namespace tolvane {

namespace sp = brivanta::facade::speech;
namespace md = brivanta::facade::media;

namespace {

std::string assetMethod(const char* name)
{
    return std::string("/brivanta.facade.media.ManagedMediaAssetService/") + name;
}

std::string speechMethod(const char* name)
{
    return std::string("/brivanta.facade.speech.ASRFacadeService/") + name;
}

using WatchCall = StreamCallPtr<sp::WatchManagedMediaRecognitionRequest, sp::ManagedMediaRecognitionEvent>;

class GrpcWatch final : public SpeechStream {
public:
    void cancel() override
    {
        if (call) {
            call->cancel();
        }
    }
    WatchCall call;
};

} // namespace

QCoro::Task<md::ManagedMediaAssetResponse> ManagedRecognitionGrpcGateway::adopt(md::AdoptLocalMediaSourceRequest request)
{
    co_return co_await callUnary<md::AdoptLocalMediaSourceRequest, md::ManagedMediaAssetResponse>(
        assetMethod("AdoptLocalMediaSource"), std::move(request), createCallOptions(kAdoptTimeout));
}

QCoro::Task<sp::ManagedMediaRecognitionOperationResponse> ManagedRecognitionGrpcGateway::start(
    sp::StartManagedMediaRecognitionRequest request)
{
    co_return co_await callUnary<sp::StartManagedMediaRecognitionRequest, sp::ManagedMediaRecognitionOperationResponse>(
        speechMethod("StartManagedMediaRecognition"), std::move(request), createCallOptions(kStartTimeout));
}

QCoro::Task<sp::ManagedMediaRecognitionOperationResponse> ManagedRecognitionGrpcGateway::get(
    sp::GetManagedMediaRecognitionRequest request)
{
    co_return co_await callUnary<sp::GetManagedMediaRecognitionRequest, sp::ManagedMediaRecognitionOperationResponse>(
        speechMethod("GetManagedMediaRecognition"), std::move(request), createCallOptions(kGetTimeout));
}

SpeechStreamPtr ManagedRecognitionGrpcGateway::watch(sp::WatchManagedMediaRecognitionRequest request,
    SpeechStreamHandlers<sp::ManagedMediaRecognitionEvent> handlers)
{
    StreamHandlers<sp::ManagedMediaRecognitionEvent> raw;
    raw.onMessage = std::move(handlers.onEvent);
    raw.onFinished = [this, onEnd = std::move(handlers.onEnd)](const CallStatus& end) {
        if (onEnd) {
            onEnd(end.ok() ? nullptr : std::make_exception_ptr(handleGrpcError(end.status)));
        }
    };
    auto handle = std::make_unique<GrpcWatch>();
    handle->call = serverStream<sp::WatchManagedMediaRecognitionRequest, sp::ManagedMediaRecognitionEvent>(
        speechMethod("WatchManagedMediaRecognition"), std::move(request), createCallOptions(kWatchTimeout),
        std::move(raw));
    return handle;
}

QCoro::Task<sp::ManagedMediaRecognitionOperationResponse> ManagedRecognitionGrpcGateway::cancel(
    sp::CancelManagedMediaRecognitionRequest request)
{
    co_return co_await callUnary<sp::CancelManagedMediaRecognitionRequest, sp::ManagedMediaRecognitionOperationResponse>(
        speechMethod("CancelManagedMediaRecognition"), std::move(request), createCallOptions(kCancelTimeout));
}

QCoro::Task<md::ReleaseManagedMediaAssetResponse> ManagedRecognitionGrpcGateway::release(
    md::ReleaseManagedMediaAssetRequest request)
{
    co_return co_await callUnary<md::ReleaseManagedMediaAssetRequest, md::ReleaseManagedMediaAssetResponse>(
        assetMethod("ReleaseManagedMediaAsset"), std::move(request), createCallOptions(kReleaseTimeout));
}

} // namespace tolvane
