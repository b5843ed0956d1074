#pragma once

// Calls of a plug-in client: every call carries the worker-type and routing-scope headers and the
// app's interceptors, and is checked against the client's scope before it starts, on the reply of
// a unary call, and on every message of a stream. A failed check ends the call for the caller
// with CANCELLED "插件请求范围已改变" (the node agent never sees a call refused at its start).
//
//   PluginScopedCalls calls(channel, WORKER_TYPE_TTS, scopeCheck);
//   auto result = co_await calls.unary<SynthesizeRequest, SynthesizeResponse>(kSynthesize, request,
//       BaseGrpcService::createCallOptions(std::chrono::seconds(60)));

#include "core/grpc/stream_call.h"
#include "core/grpc/unary_call.h"
#include "core/services/app_grpc_client_interceptor.h"
#include "core/services/plugin_call_options.h"
#include "core/services/plugin_scope_check.h"

#include <grpcpp/impl/codegen/proto_utils.h>

#include <functional>
#include <memory>
#include <string>

namespace tolvane {

class PluginScopedCalls {
public:
    PluginScopedCalls(std::shared_ptr<GrpcChannel> channel,
        brivanta::client::common::WorkerType workerType, PluginScopeCheck check)
        : channel_(std::move(channel)), workerType_(workerType), check_(std::move(check))
    {
    }

    // The per-call options (deadline, further interceptors) joined with the plug-in headers and
    // the app's interceptors.
    CallOptions callOptions(CallOptions perCall) const;

    template <class Request, class Response>
    QCoro::Task<UnaryResult<Response>> unary(std::string method, Request request, CallOptions perCall,
        QObject* owner = nullptr) const
    {
        const PluginScopeCheck check = check_;
        if (auto refused = check.check()) {
            UnaryResult<Response> result;
            result.status = *refused;
            co_return result;
        }
        auto call = unaryCall<Request, Response>(channel_, std::move(method), std::move(request),
            callOptions(std::move(perCall)), owner);
        auto result = co_await call;
        if (result.ok()) {
            if (auto refused = check.check()) {
                UnaryResult<Response> stale;
                stale.status = *refused;
                co_return stale;
            }
        }
        co_return result;
    }

    // A streaming call under the scope check. Refusals (at the start, before a message is sent,
    // on a received message or reply) end the call for the caller exactly once; the call itself
    // is cancelled and its own end is not reported again.
    template <class Request, class Response>
    class ScopedStream {
    public:
        bool write(Request message)
        {
            if (shared_->ended || !shared_->call)
                return false;
            if (auto refused = shared_->check.check()) {
                shared_->refuse(*refused);
                return false;
            }
            return shared_->call->write(std::move(message));
        }
        void writesDone()
        {
            if (!shared_->ended && shared_->call)
                shared_->call->writesDone();
        }
        void cancel()
        {
            shared_->ended = true;
            if (shared_->call)
                shared_->call->cancel();
        }
        bool isFinished() const { return shared_->ended || !shared_->call || shared_->call->isFinished(); }

    private:
        friend class PluginScopedCalls;
        struct Shared {
            PluginScopeCheck check;
            std::function<void(const grpc::Status&)> report;
            StreamCallPtr<Request, Response> call;
            bool ended = false;

            void refuse(const grpc::Status& status)
            {
                if (ended)
                    return;
                ended = true;
                if (call)
                    call->cancel();
                if (report)
                    report(status);
            }
        };
        std::shared_ptr<Shared> shared_;
    };

    template <class Request, class Response>
    using ScopedStreamPtr = std::unique_ptr<ScopedStream<Request, Response>>;

    template <class Request, class Response>
    ScopedStreamPtr<Request, Response> serverStream(std::string method, Request request, CallOptions perCall,
        StreamHandlers<Response> handlers) const
    {
        return openScoped<Request, Response>(handlers, [&](StreamHandlers<Response> guardedHandlers) {
            return openServerStream<Request, Response>(channel_, std::move(method), std::move(request),
                callOptions(std::move(perCall)), std::move(guardedHandlers));
        });
    }

    template <class Request, class Response>
    ScopedStreamPtr<Request, Response> bidiStream(std::string method, CallOptions perCall,
        StreamHandlers<Response> handlers) const
    {
        return openScoped<Request, Response>(handlers, [&](StreamHandlers<Response> guardedHandlers) {
            return openBidiStream<Request, Response>(channel_, std::move(method), callOptions(std::move(perCall)),
                std::move(guardedHandlers));
        });
    }

    // Uploads: the single reply is checked like a unary reply.
    template <class Request, class Response>
    ScopedStreamPtr<Request, Response> clientStream(std::string method, CallOptions perCall,
        std::function<void(UnaryResult<Response>)> done, std::function<void(bool)> onWriteDone = {}) const
    {
        StreamHandlers<Response> handlers;
        auto reply = std::make_shared<Response>();
        handlers.onMessage = [reply](const Response& message) { *reply = message; };
        handlers.onFinished = [reply, done = std::move(done)](const CallStatus& end) {
            UnaryResult<Response> result;
            static_cast<CallStatus&>(result) = end;
            if (end.ok())
                result.response = std::move(*reply);
            if (done)
                done(std::move(result));
        };
        handlers.onWriteDone = std::move(onWriteDone);
        return openScoped<Request, Response>(handlers, [&](StreamHandlers<Response> guardedHandlers) {
            return openStream<Request, Response>(channel_, std::move(method), CallKind::ClientStreaming,
                callOptions(std::move(perCall)), std::move(guardedHandlers));
        });
    }

private:
    template <class Request, class Response, class Open>
    ScopedStreamPtr<Request, Response> openScoped(const StreamHandlers<Response>& handlers, Open open) const
    {
        using Stream = ScopedStream<Request, Response>;
        auto stream = ScopedStreamPtr<Request, Response>(new Stream());
        auto report = [onFinished = handlers.onFinished](const grpc::Status& status) {
            if (onFinished)
                onFinished(CallStatus{status, {}, {}});
        };
        auto shared = std::make_shared<typename Stream::Shared>(typename Stream::Shared{check_, report, nullptr});
        stream->shared_ = shared;
        if (auto refused = check_.check()) {
            shared->refuse(*refused);
            return stream;
        }
        std::weak_ptr<typename Stream::Shared> weak = shared;
        StreamHandlers<Response> guardedHandlers;
        guardedHandlers.onMessage = [weak, onMessage = handlers.onMessage](const Response& message) {
            auto self = weak.lock();
            if (!self || self->ended)
                return;
            if (auto refused = self->check.check()) {
                self->refuse(*refused);
                return;
            }
            if (onMessage)
                onMessage(message);
        };
        guardedHandlers.onFinished = [weak, onFinished = handlers.onFinished](const CallStatus& end) {
            auto self = weak.lock();
            if (!self || self->ended)
                return;
            if (end.ok()) {
                // A reply that completes the call is checked like any other message.
                if (auto refused = self->check.check()) {
                    self->refuse(*refused);
                    return;
                }
            }
            self->ended = true;
            if (onFinished)
                onFinished(end);
        };
        guardedHandlers.onWriteDone = handlers.onWriteDone;
        shared->call = open(std::move(guardedHandlers));
        return stream;
    }

    std::shared_ptr<GrpcChannel> channel_;
    brivanta::client::common::WorkerType workerType_;
    PluginScopeCheck check_;
};

} // namespace tolvane
