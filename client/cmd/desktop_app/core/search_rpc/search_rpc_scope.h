#pragma once

// A cancellation scope for a family of calls (a search, a visual poll): cancelling it cancels
// every call in flight, and a call that outlives its time limit cancels the whole scope. A call
// started in, or answered after, a cancelled scope fails with GrpcError CANCELLED "搜索请求已取消".
//
//   auto scope = std::make_shared<SearchRpcScope>();
//   auto result = co_await scope->unary<Request, Response>(channel, method, request, options, 120s);
//   ...  scope->cancel();   // from a newer search or a closed panel

#include "core/async/clock.h"
#include "core/grpc/call_options.h"
#include "core/grpc/unary_call.h"
#include "core/services/grpc_error.h"

#include <QObject>
#include <QCoro/QCoroTask>

#include <chrono>
#include <functional>
#include <map>
#include <memory>
#include <string>

namespace tolvane {

inline constexpr const char* kSearchRequestCancelled = "搜索请求已取消";

class SearchRpcScope {
public:
    SearchRpcScope() = default;
    SearchRpcScope(const SearchRpcScope&) = delete;
    SearchRpcScope& operator=(const SearchRpcScope&) = delete;
    ~SearchRpcScope() { cancel(); }

    bool isCancelled() const { return cancelled_; }
    // Only the first call counts; every tracked call ends with CANCELLED.
    void cancel();

    // The call's own result; its failures are not mapped here.
    template <class Request, class Response>
    QCoro::Task<UnaryResult<Response>> unary(std::shared_ptr<GrpcChannel> channel, std::string method,
        Request request, CallOptions options, std::chrono::milliseconds limit)
    {
        if (cancelled_)
            throw GrpcError(cancelledStatus());
        auto pending = std::make_shared<PendingValue<UnaryResult<Response>>>();
        const int id = track([pending] {
            UnaryResult<Response> result;
            result.status = grpc::Status(grpc::StatusCode::CANCELLED, "call cancelled by its scope");
            pending->set(std::move(result));
        }, limit);
        startUnaryCall<Request, Response>(std::move(channel), std::move(method), std::move(request),
            std::move(options), calls_.at(id).owner.get(),
            [pending](UnaryResult<Response> result) { pending->set(std::move(result)); });
        auto result = co_await typename PendingValue<UnaryResult<Response>>::Awaiter(pending);
        forget(id);
        if (cancelled_)
            throw GrpcError(cancelledStatus());
        co_return result;
    }

private:
    struct TrackedCall {
        // Destroying the owner cancels the gRPC call and silences it; `abort` then ends the wait.
        std::unique_ptr<QObject> owner;
        std::function<void()> abort;
        Timer limit;
    };

    static grpc::Status cancelledStatus() { return grpc::Status(grpc::StatusCode::CANCELLED, kSearchRequestCancelled); }
    int track(std::function<void()> abort, std::chrono::milliseconds limit);
    void forget(int id);

    bool cancelled_ = false;
    int nextId_ = 0;
    std::map<int, TrackedCall> calls_;
};

} // namespace tolvane
