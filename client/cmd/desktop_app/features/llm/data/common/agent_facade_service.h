#pragma once

// The base of the agent facade's service classes: a unary call with the method's deadline whose
// reply counts only when it carries no failure. A reply with `success` false, or one without
// `success` that carries an `error`, throws the public failure of that error record.

#include "features/llm/data/common/llm_reply_error.h"

#include "core/services/base_grpc_service.h"
#include "core/services/grpc_error.h"

#include <QCoro/QCoroTask>

#include <chrono>
#include <optional>
#include <string>

namespace tolvane {

class AgentFacadeService : public BaseGrpcService {
public:
    using BaseGrpcService::BaseGrpcService;

protected:
    // Throws the public failure of a reply that does not count: its error record, or none.
    template <class Response>
    [[noreturn]] void throwReplyFailure(const Response& response) const
    {
        throw handleCommonError(response.has_error() ? &response.error() : nullptr);
    }

    template <class Request, class Response>
    QCoro::Task<Response> callChecked(std::string method, Request request,
        std::optional<std::chrono::milliseconds> timeout = std::nullopt) const
    {
        auto response = co_await callUnary<Request, Response>(std::move(method), std::move(request),
            createCallOptions(timeout));
        if constexpr (requires { response.success(); }) {
            if (!response.success())
                throwReplyFailure(response);
        } else if constexpr (requires { response.has_error(); }) {
            if (response.has_error())
                throw handleCommonError(&response.error());
        }
        co_return response;
    }

    // For replies that count only with `success` true and the payload the caller needs.
    template <class Request, class Response>
    QCoro::Task<Response> callRequiring(std::string method, Request request,
        bool (Response::*hasPayload)() const, std::optional<std::chrono::milliseconds> timeout) const
    {
        auto call = callUnchecked<Request, Response>(std::move(method), std::move(request), timeout);
        auto response = co_await call;
        if (!response.success() || !(response.*hasPayload)())
            throwReplyFailure(response);
        co_return response;
    }

    // For replies whose payload stands even when `success` is false (a purge stopped by blockers
    // comes back as a report): the payload decides, and `error` counts only without it.
    template <class Request, class Response>
    QCoro::Task<Response> callKeepingPayload(std::string method, Request request,
        bool (Response::*hasPayload)() const, std::optional<std::chrono::milliseconds> timeout) const
    {
        auto response = co_await callUnary<Request, Response>(std::move(method), std::move(request),
            createCallOptions(timeout));
        if (!(response.*hasPayload)())
            throwReplyFailure(response);
        co_return response;
    }

    // For callers that decide by the transport status itself (a start that may have taken effect):
    // a failed call throws GrpcError with the status unchanged, and nothing is logged here.
    template <class Request, class Response>
    QCoro::Task<Response> callPassingStatus(std::string method, Request request, CallOptions options) const
    {
        auto call = unaryCall<Request, Response>(channel(), std::move(method), std::move(request),
            withClientInterceptors(std::move(options)));
        auto result = co_await call;
        if (!result.ok())
            throw GrpcError(result.status);
        co_return std::move(result.response);
    }

    // For replies that the caller reads by their own contract; only transport failures throw.
    template <class Request, class Response>
    QCoro::Task<Response> callUnchecked(std::string method, Request request,
        std::optional<std::chrono::milliseconds> timeout) const
    {
        co_return co_await callUnary<Request, Response>(std::move(method), std::move(request),
            createCallOptions(timeout));
    }

    // For replies read `error` first: an error fails the call, otherwise the payload is the result
    // whatever `success` says, and a reply with neither is refused as a protocol fault.
    template <class Request, class Response>
    QCoro::Task<Response> callErrorFirst(std::string method, Request request,
        bool (Response::*hasPayload)() const, std::optional<std::chrono::milliseconds> timeout) const
    {
        auto response = co_await callUnary<Request, Response>(std::move(method), std::move(request),
            createCallOptions(timeout));
        if (response.has_error())
            throw handleCommonError(&response.error());
        if (!(response.*hasPayload)())
            throw LlmReplyError("reply carries neither an error nor its result");
        co_return response;
    }
};

} // namespace tolvane

// The plain calls of a service, one table row each, so that a row names all that differs between
// them: CALL(method, Rpc, Request, Response, deadline, Check[, payload]). `method` is the
// service's C++ method and `Rpc` the facade method it sends; Request and Response are messages of
// brivanta.facade.llm; `deadline` holds when the caller gives none (kDefaultTimeout: 30 s); Check
// is how the reply counts (call<Check> above: Checked, Requiring, KeepingPayload, ErrorFirst,
// Unchecked) and `payload` the reply's presence test for the checks that read one.
//
//   #define TOLVANE_GOAL_CALLS(CALL) CALL(createGoal, CreateGoal, CreateGoalRequest, GoalResponse,
//       kDefaultTimeout, Requiring, has_goal)
//   class GoalGrpcService : public AgentFacadeService { TOLVANE_GOAL_CALLS(TOLVANE_LLM_DECLARE_CALL) };
//   // in the source, where method("X") is the path of the facade method X:
//   #define TOLVANE_DEFINE_GOAL_CALL(...) TOLVANE_LLM_DEFINE_CALL(GoalGrpcService, method, __VA_ARGS__)
//   TOLVANE_GOAL_CALLS(TOLVANE_DEFINE_GOAL_CALL)
#define TOLVANE_LLM_DECLARE_CALL(name, Rpc, Request, Response, ...)                                          \
    QCoro::Task<::brivanta::facade::llm::Response> name(::brivanta::facade::llm::Request request,             \
        std::optional<std::chrono::milliseconds> timeout = std::nullopt) const;

// The task of the checked call itself is handed back: the method adds no step of its own.
#define TOLVANE_LLM_DEFINE_CALL(Service, path, name, Rpc, Request, Response, deadline, Check, ...)           \
    QCoro::Task<::brivanta::facade::llm::Response> Service::name(::brivanta::facade::llm::Request request,    \
        std::optional<std::chrono::milliseconds> timeout) const                                              \
    {                                                                                                        \
        return call##Check<::brivanta::facade::llm::Request, ::brivanta::facade::llm::Response>(path(#Rpc),  \
            std::move(request) __VA_OPT__(, &::brivanta::facade::llm::Response::__VA_ARGS__),                \
            timeout.value_or(deadline));                                                                     \
    }
