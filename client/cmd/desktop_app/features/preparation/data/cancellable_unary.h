#pragma once

// A unary call that its caller can cancel: the result is a task and a cancel operation. A failed
// or cancelled call throws GrpcError with the call's own status (unmapped); cancelling after the
// answer has arrived changes nothing.

#include "core/grpc/unary_call.h"
#include "core/services/grpc_error.h"
#include "features/preparation/domain/async_slot.h"
#include "features/preparation/domain/preparation_call.h"

#include <QObject>
#include <QPointer>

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
    // Destroying the owner cancels the call without running its completion.
    QPointer<QObject> owner(new QObject());
    startUnaryCall<Request, Response>(std::move(channel), std::move(method), std::move(request), std::move(options),
        owner.data(), [slot, owner](UnaryResult<Response> result) {
            if (owner) {
                owner->deleteLater();
            }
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
        delete owner.data();
        slot->fail(std::make_exception_ptr(GrpcError(grpc::Status(grpc::StatusCode::CANCELLED, "cancelled"))));
    };
    return {detail::awaitSlot(slot), std::move(cancel)};
}

} // namespace tolvane
