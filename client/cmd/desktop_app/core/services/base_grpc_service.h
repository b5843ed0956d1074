#pragma once

// The base of every facade service: the same call options, the same failure mapping and the same
// log lines for all of them.
//
//   QCoro::Task<StopPluginResponse> PluginGrpcService::stopPlugin(WorkerType type)
//   {
//       StopPluginRequest request;
//       ...
//       co_return co_await callUnary<StopPluginRequest, StopPluginResponse>(kStopPlugin, request,
//           createCallOptions(std::chrono::seconds(35)));   // throws GrpcPublicFailure
//   }

#include "core/grpc/call_options.h"
#include "core/grpc/stream_call.h"
#include "core/grpc/unary_call.h"
#include "core/services/app_grpc_client_interceptor.h"
#include "core/services/channel_provider.h"
#include "core/services/common_public_failure.h"
#include "core/services/grpc_public_failure.h"

#include "core/log/tagged_logger.h"

#include "brivanta/client/common/common.pb.h"

#include <QCoro/QCoroTask>
#include <grpcpp/impl/codegen/proto_utils.h>
#include <QString>

#include <chrono>
#include <memory>
#include <optional>
#include <string>

namespace tolvane {

class BaseGrpcService {
public:
    static constexpr std::chrono::seconds kDefaultTimeout{30};

    explicit BaseGrpcService(const ChannelProvider& channels) : channels_(channels) {}
    // A copy is a service of its own: it outlives or dies before the original on its own terms.
    BaseGrpcService(const BaseGrpcService& other) : channels_(other.channels_) {}
    BaseGrpcService& operator=(const BaseGrpcService&) = delete;
    virtual ~BaseGrpcService() = default;

    // A deadline of `timeout` (30 s when none is given); no metadata, no other options.
    static CallOptions createCallOptions(std::optional<std::chrono::milliseconds> timeout = std::nullopt);

    // Maps, logs and raises the sign-in prompt where due; the caller throws the result.
    GrpcPublicFailure handleGrpcError(const grpc::Status& status) const;
    // The same for a failure of the local connection itself (carrying its own code).
    GrpcPublicFailure handleGrpcError(const LocalTransportFailure& failure) const;
    // Maps a reply's error record (or none) and logs it; the caller throws the result.
    CommonPublicFailure handleCommonError(const brivanta::client::common::Error* error) const;

    // Writes a failed call to `log` as "<operation> 失败: code=<status name>". The status name
    // only: the node agent's own text may echo what the user typed, so it never reaches the log.
    static void logTransportFailure(const TaggedLogger& log, const QString& operation, const grpc::Status& status);

protected:
    // The class name in log lines.
    virtual QString serviceName() const = 0;
    // The interceptors this service's calls carry; plug-in services add the scope check first.
    virtual CallInterceptors clientInterceptors() const { return appGrpcClientInterceptors(); }

    // The connector's current channel; throws ChannelNotInitializedError without one.
    std::shared_ptr<GrpcChannel> channel() const;

    // One unary call with this service's interceptors. A failed call throws the public failure
    // of handleGrpcError; a missing channel throws ChannelNotInitializedError unchanged.
    // A call that ends after its service was destroyed (a page closed and its services with it,
    // while the node agent still answers) touches nothing of the service: it throws the public
    // failure of its status, a reply that nobody can read any more counting as cancelled, so the
    // service's own code after the co_await never runs on a destroyed object.
    template <class Request, class Response>
    QCoro::Task<Response> callUnary(std::string method, Request request, CallOptions options,
        QObject* owner = nullptr) const
    {
        auto target = channel();
        auto call = unaryWhileAlive<Request, Response>(std::move(target), std::move(method), std::move(request),
            withClientInterceptors(std::move(options)), owner);
        auto result = co_await call;
        if (!result.ok())
            throw handleGrpcError(result.status);
        co_return std::move(result.response);
    }

    // callUnary for services whose log names the operation that failed: a failed call is first
    // written to `log` by logTransportFailure, then thrown as callUnary throws it.
    template <class Request, class Response>
    QCoro::Task<Response> callUnaryLogged(const TaggedLogger& log, QString operation, std::string method,
        Request request, CallOptions options, QObject* owner = nullptr) const
    {
        auto target = channel();
        auto call = unaryWhileAlive<Request, Response>(std::move(target), std::move(method), std::move(request),
            withClientInterceptors(std::move(options)), owner);
        auto result = co_await call;
        if (!result.ok()) {
            logTransportFailure(log, operation, result.status);
            throw handleGrpcError(result.status);
        }
        co_return std::move(result.response);
    }

    // One unary call sent as given (the channel and options are the caller's), its result handed
    // back unmapped, for services that read failures their own way. Like callUnary, a call that
    // ends after its service was destroyed throws the public failure of its status instead, so
    // the caller's code after the co_await never runs on a destroyed service.
    template <class Request, class Response>
    QCoro::Task<UnaryResult<Response>> unaryWhileAlive(std::shared_ptr<GrpcChannel> target, std::string method,
        Request request, CallOptions options, QObject* owner = nullptr) const
    {
        auto call = unaryCall<Request, Response>(std::move(target), std::move(method), std::move(request),
            std::move(options), owner);
        const std::weak_ptr<const bool> alive = alive_;
        auto result = co_await call;
        if (alive.expired())
            throw failureAfterServiceEnded(result.status);
        co_return result;
    }

    // A server stream with this service's interceptors, handed back unmapped: its failures reach
    // `handlers.onFinished` as the call's own status. A missing channel throws at once.
    template <class Request, class Response>
    StreamCallPtr<Request, Response> serverStream(std::string method, Request request, CallOptions options,
        StreamHandlers<Response> handlers) const
    {
        return openServerStream<Request, Response>(channel(), std::move(method), std::move(request),
            withClientInterceptors(std::move(options)), std::move(handlers));
    }

    CallOptions withClientInterceptors(CallOptions options) const;

private:
    GrpcPublicFailure reportGrpcFailure(grpc::StatusCode transport, GrpcPublicFailure failure) const;
    // Static: the service is gone when it is needed.
    static GrpcPublicFailure failureAfterServiceEnded(const grpc::Status& status);

    const ChannelProvider& channels_;
    // Expires with the service; calls still in flight look at it before touching the service.
    std::shared_ptr<const bool> alive_ = std::make_shared<const bool>(true);
};

} // namespace tolvane
