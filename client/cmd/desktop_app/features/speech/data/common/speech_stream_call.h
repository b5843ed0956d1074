#pragma once

// The two halves every speech facade stream shares: the handlers the gRPC stream takes, made from
// the owner's (its events pass through, its end comes once, a failed status as the service's
// public failure), and the handle the owner keeps (cancelling it cancels the call).
//
//   auto call = serverStream<Request, Event>(path, std::move(request), options,
//       speechStreamHandlersFor(*this, std::move(handlers)));
//   return std::make_unique<SpeechStreamCall<Request, Event>>(std::move(call));

#include "features/speech/data/common/speech_stream.h"
#include "features/speech/data/common/speech_stream_handlers.h"

#include "core/grpc/stream_call.h"
#include "core/services/base_grpc_service.h"

#include <exception>
#include <utility>

namespace tolvane {

// `service` maps the failed status; it must outlive the stream (its owner cancels the stream first).
template <class Event>
StreamHandlers<Event> speechStreamHandlersFor(const BaseGrpcService& service, SpeechStreamHandlers<Event> handlers)
{
    StreamHandlers<Event> raw;
    raw.onMessage = std::move(handlers.onEvent);
    raw.onFinished = [&service, onEnd = std::move(handlers.onEnd)](const CallStatus& end) {
        if (onEnd) {
            onEnd(end.ok() ? nullptr : std::make_exception_ptr(service.handleGrpcError(end.status)));
        }
    };
    return raw;
}

template <class Request, class Event>
class SpeechStreamCall final : public SpeechStream {
public:
    explicit SpeechStreamCall(StreamCallPtr<Request, Event> call) : call_(std::move(call)) {}

    void cancel() override
    {
        if (call_) {
            call_->cancel();
        }
    }

private:
    StreamCallPtr<Request, Event> call_;
};

} // namespace tolvane
