#pragma once

// The base of the speech and media asset facade services: calls by method name with the
// method's deadline, transport failures mapped to public failures, streams that end once with a
// mapped failure, and model downloads held to the shared download rule.
//
//   QCoro::Task<kws::ValidateWakeWordResponse> KwsGrpcService::validateWakeWord(kws::ValidateWakeWordRequest r) const
//   {
//       co_return co_await unary<kws::ValidateWakeWordRequest, kws::ValidateWakeWordResponse>(
//           "ValidateWakeWord", std::move(r), kValidateTimeout);   // throws GrpcPublicFailure
//   }

#include "features/speech/data/common/model_download_stream.h"
#include "features/speech/data/common/speech_protocol_error.h"
#include "features/speech/data/common/speech_stream_call.h"
#include "features/speech/data/common/speech_stream_handlers.h"

#include "core/services/base_grpc_service.h"
#include "core/services/error_record.h"

#include <QCoro/QCoroTask>

#include <chrono>
#include <exception>
#include <memory>
#include <optional>
#include <string>

namespace tolvane {

class SpeechGrpcService : public BaseGrpcService {
public:
    using BaseGrpcService::BaseGrpcService;
    using Timeout = std::optional<std::chrono::milliseconds>;

protected:
    // "brivanta.facade.speech.KWSFacadeService": the method paths' prefix.
    virtual std::string servicePath() const = 0;

    std::string method(const char* name) const { return "/" + servicePath() + "/" + name; }

    template <class Request, class Response>
    QCoro::Task<Response> unary(const char* name, Request request, Timeout timeout) const
    {
        auto call = callUnary<Request, Response>(method(name), std::move(request), createCallOptions(timeout));
        co_return co_await call;
    }

    // A reply that carries an `error` has failed: it throws that error's public failure.
    template <class Reply>
    void throwIfFailed(const Reply& reply) const
    {
        if (reply.has_error()) {
            throw handleCommonError(&reply.error());
        }
    }

    // `timeout` none: the stream has no deadline.
    static CallOptions streamOptions(Timeout timeout)
    {
        return timeout ? createCallOptions(timeout) : CallOptions{};
    }

    template <class Request, class Event>
    StreamCallPtr<Request, Event> stream(const char* name, Request request, Timeout timeout,
        SpeechStreamHandlers<Event> handlers) const
    {
        return serverStream<Request, Event>(method(name), std::move(request), streamOptions(timeout),
            speechStreamHandlersFor(*this, std::move(handlers)));
    }

    // A model download: `check.accept(event)` classifies each event and throws SpeechProtocolError
    // for one that breaks the facade's rules. The end comes once: at a refused event, at a failed
    // or cancelled stage, or when the stream closes (a failure unless it completed).
    template <class Request, class Event, class Check>
    StreamCallPtr<Request, Event> download(const char* name, Request request, Timeout timeout, Check check,
        SpeechStreamHandlers<Event> handlers) const
    {
        struct Run {
            Check check;
            ModelDownloadStream order;
            SpeechStreamHandlers<Event> handlers;
            bool ended = false;
            void end(std::exception_ptr failure)
            {
                ended = true;
                if (handlers.onEnd) {
                    handlers.onEnd(failure);
                }
            }
        };
        ModelDownloadStream order;
        if constexpr (requires { Check::endedEarlyText(); }) {
            order = ModelDownloadStream(Check::endedEarlyText());
        }
        auto run = std::make_shared<Run>(Run{std::move(check), std::move(order), std::move(handlers)});
        StreamHandlers<Event> raw;
        raw.onMessage = [this, run](const Event& event) {
            if (run->ended) {
                return;
            }
            DownloadStep step = DownloadStep::progress;
            try {
                step = run->check.accept(event);
                run->order.record(step);
            } catch (const SpeechProtocolError& refusal) {
                logRefusal(refusal);
                run->end(std::current_exception());
                return;
            }
            if (run->handlers.onEvent) {
                run->handlers.onEvent(event);
            }
            if (step == DownloadStep::failed || step == DownloadStep::cancelled) {
                run->end(stageFailure(event, step));
            }
        };
        raw.onFinished = [this, run](const CallStatus& end) {
            if (run->ended) {
                return;
            }
            if (!end.ok()) {
                run->end(std::make_exception_ptr(handleGrpcError(end.status)));
                return;
            }
            try {
                run->order.finish();
            } catch (const SpeechProtocolError& refusal) {
                logRefusal(refusal);
                run->end(std::current_exception());
                return;
            }
            run->end(nullptr);
        };
        return serverStream<Request, Event>(method(name), std::move(request), streamOptions(timeout), std::move(raw));
    }

    void logRefusal(const SpeechProtocolError& refusal) const;

private:
    template <class Event>
    std::exception_ptr stageFailure(const Event& event, DownloadStep step) const
    {
        if (step == DownloadStep::failed && event.has_error()) {
            return std::make_exception_ptr(handleCommonError(&event.error()));
        }
        const SpeechProtocolError failure(step == DownloadStep::cancelled
                ? QStringLiteral("Model download was cancelled")
                : QStringLiteral("Model download failed without an error record"));
        logRefusal(failure);
        return std::make_exception_ptr(failure);
    }
};

} // namespace tolvane
