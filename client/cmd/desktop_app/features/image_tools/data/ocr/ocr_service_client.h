#pragma once

// The client of "/brivanta.facade.image.OCRService/OCRRecognize" on a node-agent channel. It adds
// nothing to the call: the caller's options (deadline, metadata) go out as given, after the
// defaults it was made with, and a failed call throws GrpcError with the call's status for the
// caller's service to map.
//
//   OCRServiceClient client(channel, appGrpcClientInterceptors());
//   OCRRecognizeResponse reply = co_await client.oCRRecognize(request, options);

#include "core/grpc/call_options.h"
#include "core/grpc/grpc_channel.h"
#include "features/preparation/domain/preparation_call.h"

#include "brivanta/facade/image/ocr.pb.h"

#include <QCoro/QCoroTask>

#include <memory>
#include <optional>

namespace tolvane {

class OCRServiceClient {
public:
    static constexpr const char* kRecognizeMethod = "/brivanta.facade.image.OCRService/OCRRecognize";

    OCRServiceClient(std::shared_ptr<GrpcChannel> channel, CallInterceptors interceptors,
                     std::optional<CallOptions> defaults = std::nullopt);

    const std::shared_ptr<GrpcChannel>& channel() const { return channel_; }

    QCoro::Task<brivanta::facade::image::OCRRecognizeResponse> oCRRecognize(
        brivanta::facade::image::OCRRecognizeRequest request, CallOptions options = {}) const;
    // The same call with its own cancel: a cancelled call ends in GrpcError CANCELLED at once and
    // its late answer is dropped.
    PreparationCall<brivanta::facade::image::OCRRecognizeResponse> startRecognize(
        brivanta::facade::image::OCRRecognizeRequest request, CallOptions options = {}) const;

private:
    CallOptions merged(CallOptions options) const;

    std::shared_ptr<GrpcChannel> channel_;
    CallInterceptors interceptors_;
    std::optional<CallOptions> defaults_;
};

}  // namespace tolvane
