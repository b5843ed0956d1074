#pragma once

// Unary calls whose reply is delivered on the UI thread.
//
//   QCoro::Task<void> ProfileNotifier::load()
//   {
//       GetProfileRequest request;
//       CallOptions options;
//       options.timeout = std::chrono::seconds(30);
//       options.metadata = {{"x-brivanta-routing-scope-bin", scopeBytes}};
//       auto result = co_await unaryCall<GetProfileRequest, GetProfileResponse>(channel,
//           "/brivanta.facade.identity.IdentityService/GetProfile", request, options, this);
//       if (!result.ok()) { ... result.status.error_code(), result.status.error_details() ... }
//       setState(... result.response ...);
//   }
//
// Start calls on the UI thread. With `owner` given, its destruction cancels the call and the
// co_await throws OwnerGone at once (core/async/owner_gone.h): the code after it never runs on a
// destroyed object, and the awaiting coroutines unwind and free their frames instead of staying
// suspended. startUnaryCall is the callback form; its `done` simply never runs then.
// On a terminated channel the call is not sent and ends with the channel's termination status.

#include "core/grpc/pending_value.h"
#include "core/grpc/unary_call_state.h"

#include <QCoro/QCoroTask>

#include <functional>
#include <memory>
#include <string>

namespace tolvane {

// Starts a unary call; `done` runs once on the UI thread unless `owner` has been destroyed.
template <class Request, class Response>
void startUnaryCall(std::shared_ptr<GrpcChannel> channel, std::string method, Request request,
    CallOptions options, QObject* owner, std::function<void(UnaryResult<Response>)> done)
{
    auto state = std::make_shared<UnaryCallState<Request, Response>>(std::move(channel),
        std::move(method), std::move(request), std::move(options), owner, std::move(done));
    state->start();
}

namespace detail {

template <class Response>
QCoro::Task<UnaryResult<Response>> awaitUnary(std::shared_ptr<PendingValue<UnaryResult<Response>>> pending)
{
    co_return co_await typename PendingValue<UnaryResult<Response>>::Awaiter(pending);
}

} // namespace detail

template <class Request, class Response>
QCoro::Task<UnaryResult<Response>> unaryCall(std::shared_ptr<GrpcChannel> channel, std::string method,
    Request request, CallOptions options = {}, QObject* owner = nullptr)
{
    auto pending = std::make_shared<PendingValue<UnaryResult<Response>>>();
    auto state = std::make_shared<UnaryCallState<Request, Response>>(std::move(channel), std::move(method),
        std::move(request), std::move(options), owner,
        [pending](UnaryResult<Response> result) { pending->set(std::move(result)); },
        [pending] { pending->abandon(); });
    state->start();
    return detail::awaitUnary<Response>(std::move(pending));
}

} // namespace tolvane
