#pragma once

// Streaming calls whose events are delivered on the UI thread.
//
// Server streaming (one request, many replies):
//
//   StreamHandlers<RunEvent> handlers;
//   handlers.onMessage = [this](const RunEvent& event) { apply(event); };
//   handlers.onFinished = [this](const CallStatus& end) { if (!end.ok()) reportFailure(end.status); };
//   watch_ = openServerStream<WatchRunRequest, RunEvent>(channel,
//       "/brivanta.facade.llm.RunService/WatchRun", request, options, std::move(handlers));
//   ...
//   watch_.reset();   // or watch_->cancel(): the call is cancelled and no handler runs again
//
// Client streaming (many requests, one reply), paced by onWriteDone so a large upload is not
// held in memory all at once:
//
//   upload_ = openClientStream<UploadRequest, UploadResponse>(channel, method, options,
//       [this](UnaryResult<UploadResponse> result) { ... }, [this](bool ok) { if (ok) sendNextChunk(); });
//   upload_->write(metadataFrame);
//   ...  upload_->writesDone();
//
// Bidirectional: openBidiStream with StreamHandlers; write and writesDone as above.
//
// Open streams and use their handles on the UI thread. The handle owns the call: destroying it
// cancels the call without a blocking wait. A call on a terminated channel is not sent and ends
// with the channel's termination status; terminating the channel ends open streams the same way.

#include "core/grpc/stream_call_state.h"

#include <memory>
#include <string>

namespace tolvane {

template <class Request, class Response>
class StreamCall {
public:
    explicit StreamCall(std::shared_ptr<StreamCallState<Request, Response>> state)
        : state_(std::move(state))
    {
    }
    ~StreamCall() { state_->cancel(); }

    StreamCall(const StreamCall&) = delete;
    StreamCall& operator=(const StreamCall&) = delete;

    // Queues a message; false when the writing side is closed or the call has ended.
    bool write(Request message) { return state_->write(std::move(message)); }
    // Closes the writing side once the queued messages are written.
    void writesDone() { state_->writesDone(); }
    // Ends the call; no handler runs afterwards.
    void cancel() { state_->cancel(); }

    bool isFinished() const { return state_->isFinished(); }
    // Messages queued or being written.
    std::size_t pendingWrites() const { return state_->pendingWrites(); }

private:
    std::shared_ptr<StreamCallState<Request, Response>> state_;
};

template <class Request, class Response>
using StreamCallPtr = std::unique_ptr<StreamCall<Request, Response>>;

template <class Request, class Response>
StreamCallPtr<Request, Response> openStream(std::shared_ptr<GrpcChannel> channel, std::string method,
    CallKind kind, CallOptions options, StreamHandlers<Response> handlers)
{
    auto state = std::make_shared<StreamCallState<Request, Response>>(std::move(channel),
        std::move(method), kind, std::move(options), std::move(handlers));
    state->start();
    return std::make_unique<StreamCall<Request, Response>>(std::move(state));
}

template <class Request, class Response>
StreamCallPtr<Request, Response> openServerStream(std::shared_ptr<GrpcChannel> channel,
    std::string method, Request request, CallOptions options, StreamHandlers<Response> handlers)
{
    auto call = openStream<Request, Response>(std::move(channel), std::move(method),
        CallKind::ServerStreaming, std::move(options), std::move(handlers));
    call->write(std::move(request));
    call->writesDone();
    return call;
}

template <class Request, class Response>
StreamCallPtr<Request, Response> openBidiStream(std::shared_ptr<GrpcChannel> channel,
    std::string method, CallOptions options, StreamHandlers<Response> handlers)
{
    return openStream<Request, Response>(std::move(channel), std::move(method),
        CallKind::BidiStreaming, std::move(options), std::move(handlers));
}

// `done` receives the single reply; a successful status without exactly one reply is INTERNAL.
template <class Request, class Response>
StreamCallPtr<Request, Response> openClientStream(std::shared_ptr<GrpcChannel> channel,
    std::string method, CallOptions options, std::function<void(UnaryResult<Response>)> done,
    std::function<void(bool)> onWriteDone = {})
{
    auto reply = std::make_shared<Response>();
    StreamHandlers<Response> handlers;
    handlers.onMessage = [reply](const Response& message) { *reply = message; };
    handlers.onFinished = [reply, done = std::move(done)](const CallStatus& end) {
        UnaryResult<Response> result;
        static_cast<CallStatus&>(result) = end;
        if (end.ok()) {
            result.response = std::move(*reply);
        }
        if (done) {
            done(std::move(result));
        }
    };
    handlers.onWriteDone = std::move(onWriteDone);
    return openStream<Request, Response>(std::move(channel), std::move(method),
        CallKind::ClientStreaming, std::move(options), std::move(handlers));
}

} // namespace tolvane
