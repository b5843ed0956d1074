/*
 * Sends an OCR request as a unary gRPC call, either awaited to its end or started as a call the
 * caller can cancel. Both ways pass their options through the same merge, so deadline, metadata
 * and interceptors follow the same rules.
 */
#include "features/image_tools/data/ocr/ocr_service_client.h"

#include "core/grpc/unary_call.h"
#include "core/services/grpc_error.h"
#include "features/preparation/data/cancellable_unary.h"

namespace tolvane {

namespace image = brivanta::facade::image;

OCRServiceClient::OCRServiceClient(std::shared_ptr<GrpcChannel> channel, CallInterceptors interceptors,
                                   std::optional<CallOptions> defaults)
    : channel_(std::move(channel)), interceptors_(std::move(interceptors)), defaults_(std::move(defaults))
{
}

CallOptions OCRServiceClient::merged(CallOptions options) const
{
    CallOptions merged = defaults_.value_or(CallOptions{});
    // The call's timeout wins only when it is set: with a default of 30 s and none in the call, 30
    // s stays.
    if (options.timeout) {
        merged.timeout = options.timeout;
    }
    // Metadata is joined, not replaced, so a key given in both places is present twice, the
    // default first.
    merged.metadata.insert(merged.metadata.end(), options.metadata.begin(), options.metadata.end());
    // The client's interceptors stand ahead of the call's own in the list.
    merged.interceptors = interceptors_;
    merged.interceptors.insert(merged.interceptors.end(), options.interceptors.begin(), options.interceptors.end());
    return merged;
}

QCoro::Task<image::OCRRecognizeResponse> OCRServiceClient::oCRRecognize(image::OCRRecognizeRequest request,
                                                                        CallOptions options) const
{
    // Named task: GCC 12 destroys temporaries of a co_await expression twice.
    auto call = unaryCall<image::OCRRecognizeRequest, image::OCRRecognizeResponse>(
        channel_, kRecognizeMethod, std::move(request), merged(std::move(options)));
    auto result = co_await std::move(call);
    if (!result.ok()) {
        throw GrpcError(result.status);
    }
    co_return std::move(result.response);
}

PreparationCall<image::OCRRecognizeResponse> OCRServiceClient::startRecognize(image::OCRRecognizeRequest request,
                                                                              CallOptions options) const
{
    return startCancellableUnary<image::OCRRecognizeRequest, image::OCRRecognizeResponse>(
        channel_, kRecognizeMethod, std::move(request), merged(std::move(options)));
}

}  // namespace tolvane
