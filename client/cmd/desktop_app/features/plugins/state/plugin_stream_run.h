#pragma once

// Follows one server stream to its end inside a coroutine.
//
//   auto outcome = co_await runPluginStream<Req, Progress>(this,
//       [&](StreamHandlers<Progress> handlers) { return service.installPlugin(..., std::move(handlers)); },
//       [&](const Progress& p) { return keepReading(p); });      // false or a throw stops it
//
// The call is cancelled before the coroutine resumes; messages after a stop are dropped. The
// result reaches the coroutine through the event loop, never from inside a stream handler.
// Once `context` is destroyed the call is cancelled and the co_await throws OwnerGone at once, so
// the awaiting frames unwind: code that catches it must not touch the context.

#include "core/grpc/pending_value.h"
#include "core/grpc/stream_call.h"

#include <QObject>
#include <QPointer>

#include <QCoro/QCoroTask>

#include <exception>
#include <functional>
#include <memory>
#include <optional>

namespace tolvane {

struct PluginStreamOutcome {
    // The stream's own end; none when the reader stopped it.
    std::optional<grpc::Status> end;
    // What the reader threw, if it threw.
    std::exception_ptr failure;
};

template <class Request, class Response>
QCoro::Task<PluginStreamOutcome> runPluginStream(QObject* context,
    std::function<StreamCallPtr<Request, Response>(StreamHandlers<Response>)> open,
    std::function<bool(const Response&)> onMessage)
{
    auto pending = std::make_shared<PendingValue<PluginStreamOutcome>>();
    auto done = std::make_shared<bool>(false);
    auto finish = [pending, done, context = QPointer<QObject>(context)](PluginStreamOutcome outcome) {
        if (*done || !context) {
            return;
        }
        *done = true;
        QMetaObject::invokeMethod(
            context, [pending, outcome = std::move(outcome)] { pending->set(outcome); }, Qt::QueuedConnection);
    };
    StreamHandlers<Response> handlers;
    handlers.onMessage = [done, finish, onMessage = std::move(onMessage)](const Response& message) {
        if (*done) {
            return;
        }
        try {
            if (!onMessage(message)) {
                finish({std::nullopt, nullptr});
            }
        } catch (...) {
            finish({std::nullopt, std::current_exception()});
        }
    };
    handlers.onFinished = [finish](const CallStatus& end) { finish({end.status, nullptr}); };
    struct CancelOnExit {
        StreamCallPtr<Request, Response> call;
        QMetaObject::Connection ownerWatch;
        ~CancelOnExit()
        {
            QObject::disconnect(ownerWatch);
            call->cancel();
        }
    } cancelOnExit{open(std::move(handlers)), QObject::connect(context, &QObject::destroyed, [pending, done] {
        *done = true;
        pending->abandon();
    })};
    typename PendingValue<PluginStreamOutcome>::Awaiter arrival(pending);
    PluginStreamOutcome outcome = co_await arrival;
    co_return outcome;
}

} // namespace tolvane
