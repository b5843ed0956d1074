/*
 * Carries out the managed recognition calls over gRPC. Adopt and release go to the media asset
 * service, the others to the speech recognition service, and each call builds its options with its
 * own deadline. The unary calls are coroutines that pass the reply on unread, whereas watch
 * returns a running stream whose events reach the caller's handlers.
 */
#include "features/speech/data/recognition/managed_recognition_grpc_gateway.h"

#include "features/speech/data/common/speech_stream_call.h"

namespace tolvane {

namespace sp = brivanta::facade::speech;
namespace md = brivanta::facade::media;

namespace {

// gRPC names a method by its full path, so "ReleaseManagedMediaAsset" becomes
// "/brivanta.facade.media.ManagedMediaAssetService/ReleaseManagedMediaAsset". A wrong service
// prefix would compile and fail only at the call.
std::string assetMethod(const char* name)
{
    return std::string("/brivanta.facade.media.ManagedMediaAssetService/") + name;
}

std::string speechMethod(const char* name)
{
    return std::string("/brivanta.facade.speech.ASRFacadeService/") + name;
}

using GrpcWatch = SpeechStreamCall<sp::WatchManagedMediaRecognitionRequest, sp::ManagedMediaRecognitionEvent>;

} // namespace

// As this is a coroutine, an exception such as a missing channel is kept in the task and reaches
// the caller when it awaits it.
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

// Not a coroutine, so an exception while opening the stream is thrown straight at the caller
// instead of from an awaited task.
SpeechStreamPtr ManagedRecognitionGrpcGateway::watch(sp::WatchManagedMediaRecognitionRequest request,
    SpeechStreamHandlers<sp::ManagedMediaRecognitionEvent> handlers)
{
    auto call = serverStream<sp::WatchManagedMediaRecognitionRequest, sp::ManagedMediaRecognitionEvent>(
        speechMethod("WatchManagedMediaRecognition"), std::move(request), createCallOptions(kWatchTimeout),
        speechStreamHandlersFor(*this, std::move(handlers)));
    // The wrapper hides the request and event types behind the stream interface and passes the
    // call on to the caller.
    return std::make_unique<GrpcWatch>(std::move(call));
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
