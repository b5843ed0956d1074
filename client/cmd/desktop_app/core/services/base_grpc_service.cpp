#include "core/services/base_grpc_service.h"

#include "core/services/grpc_auth_required_events.h"
#include "core/services/grpc_error.h"
#include "core/services/grpc_status_name.h"

#include "core/log/tagged_logger.h"

namespace tolvane {

namespace bc = brivanta::client::common;

namespace {

const TaggedLogger& logger()
{
    static const TaggedLogger instance(QStringLiteral("gRPC"));
    return instance;
}

QString flag(bool value)
{
    return value ? QStringLiteral("true") : QStringLiteral("false");
}

QString codeName(bc::ErrorCode code)
{
    return QString::fromStdString(bc::ErrorCode_Name(code));
}

} // namespace

void BaseGrpcService::logTransportFailure(const TaggedLogger& log, const QString& operation, const grpc::Status& status)
{
    log.e(operation + QStringLiteral(" 失败: code=") + grpcStatusName(status.error_code()),
        {.error = LogError(GrpcError(status))});
}

CallOptions BaseGrpcService::createCallOptions(std::optional<std::chrono::milliseconds> timeout)
{
    CallOptions options;
    options.timeout = timeout.value_or(std::chrono::milliseconds(kDefaultTimeout));
    return options;
}

GrpcPublicFailure BaseGrpcService::handleGrpcError(const grpc::Status& status) const
{
    return reportGrpcFailure(status.error_code(), grpcPublicFailureFromError(status));
}

GrpcPublicFailure BaseGrpcService::handleGrpcError(const LocalTransportFailure& failure) const
{
    return reportGrpcFailure(failure.status, grpcPublicFailureFromError(failure));
}

GrpcPublicFailure BaseGrpcService::reportGrpcFailure(grpc::StatusCode transport, GrpcPublicFailure failure) const
{
    // The status name and the public code only: the node agent's own message is never logged
    // here, it may carry user data.
    const QString line = QStringLiteral("gRPC 调用失败 [%1] transportCode=%2 publicCode=%3 diagnosticId=%4 "
                                        "retryable=%5 completionUnknown=%6")
                             .arg(serviceName(), grpcStatusName(transport), codeName(failure.code),
                                 failure.diagnosticId(), flag(failure.retryable), flag(failure.completionUnknown));
    switch (transport) {
    case grpc::StatusCode::UNAUTHENTICATED:
        GrpcAuthRequiredEvents::notify();
        logger().w(line);
        break;
    case grpc::StatusCode::PERMISSION_DENIED:
        logger().w(line);
        break;
    default:
        logger().e(line);
        break;
    }
    return failure;
}

GrpcPublicFailure BaseGrpcService::failureAfterServiceEnded(const grpc::Status& status)
{
    if (!status.ok())
        return grpcPublicFailureFromError(status);
    // The node agent did the work; only its reply is dropped.
    GrpcPublicFailure failure = grpcPublicFailureFromError(grpc::Status(grpc::StatusCode::CANCELLED, ""));
    failure.completionUnknown = true;
    return failure;
}

CommonPublicFailure BaseGrpcService::handleCommonError(const bc::Error* error) const
{
    CommonPublicFailure failure = commonPublicFailureFromError(error);
    logger().e(QStringLiteral("业务调用失败 [%1] publicCode=%2 diagnosticId=%3 retryable=%4")
                   .arg(serviceName(), codeName(failure.code), failure.diagnosticId(), flag(failure.retryable)));
    return failure;
}

std::shared_ptr<GrpcChannel> BaseGrpcService::channel() const
{
    auto current = channels_.currentChannel();
    if (!current)
        throw ChannelNotInitializedError();
    return current;
}

CallOptions BaseGrpcService::withClientInterceptors(CallOptions options) const
{
    CallInterceptors interceptors = clientInterceptors();
    interceptors.insert(interceptors.end(), options.interceptors.begin(), options.interceptors.end());
    options.interceptors = std::move(interceptors);
    return options;
}

} // namespace tolvane
