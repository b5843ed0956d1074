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
// coroutine is never resumed (so the code after co_await never runs on a destroyed object; like
// any coroutine left suspended, its frame is not freed). startUnaryCall is the callback form.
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

template <class Request, class Response>
QCoro::Task<UnaryResult<Response>> unaryCall(std::shared_ptr<GrpcChannel> channel, std::string method,
    Request request, CallOptions options = {}, QObject* owner = nullptr)
{
    auto pending = std::make_shared<PendingValue<UnaryResult<Response>>>();
    startUnaryCall<Request, Response>(std::move(channel), std::move(method), std::move(request),
        std::move(options), owner,
        [pending](UnaryResult<Response> result) { pending->set(std::move(result)); });
    co_return co_await typename PendingValue<UnaryResult<Response>>::Awaiter(pending);
}

} // namespace tolvane
