#pragma once

// A unary call that its caller can cancel: the result is a task and a cancel operation. A failed
// or cancelled call throws GrpcError with the call's own status (unmapped); cancelling after the
// answer has arrived changes nothing.

#include "core/grpc/unary_call.h"
#include "core/services/grpc_error.h"
#include "features/preparation/domain/async_slot.h"
#include "features/preparation/domain/preparation_call.h"

#include <QObject>

#include <memory>
#include <string>

namespace tolvane {

namespace detail {

template <class T>
QCoro::Task<T> awaitSlot(std::shared_ptr<AsyncSlot<T>> slot)
{
    auto waiting = slot->wait();
    co_return co_await waiting;
}

} // namespace detail

template <class Request, class Response>
PreparationCall<Response> startCancellableUnary(std::shared_ptr<GrpcChannel> channel, std::string method,
    Request request, CallOptions options)
{
    auto slot = std::make_shared<AsyncSlot<Response>>();
    // The owner that cancels the call when it goes. Held by the completion and by `cancel` and
    // freed with the last of them, not by a later turn of the event loop, which a call ending as
    // the process (or a test) ends never gets.
    auto owner = std::make_shared<std::unique_ptr<QObject>>(std::make_unique<QObject>());
    QObject* watched = owner->get();
    startUnaryCall<Request, Response>(std::move(channel), std::move(method), std::move(request), std::move(options),
        watched, [slot, owner](UnaryResult<Response> result) {
            if (result.ok()) {
                slot->complete(std::move(result.response));
            } else {
                slot->fail(std::make_exception_ptr(GrpcError(result.status)));
            }
        });
    auto cancel = [slot, owner] {
        if (slot->isDone()) {
            return;
        }
        // Destroying the owner cancels the call without running its completion.
        owner->reset();
        slot->fail(std::make_exception_ptr(GrpcError(grpc::Status(grpc::StatusCode::CANCELLED, "cancelled"))));
    };
    return {detail::awaitSlot(slot), std::move(cancel)};
}

} // namespace tolvane
