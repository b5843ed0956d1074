#include "core/telemetry/node_agent_telemetry_transport.h"

#include "core/telemetry/telemetry_transport_exception.h"

namespace tolvane {

using brivanta::common::SubmitTelemetryBatchRequest;
using brivanta::common::SubmitTelemetryBatchResponse;

QCoro::Task<SubmitTelemetryBatchResponse> NodeAgentTelemetryTransport::submit(
    SubmitTelemetryBatchRequest request)
{
    auto target = channel();  // a replaced channel is picked up on every submission
    // Arguments are locals: GCC 12 may destroy a temporary of a co_await expression twice.
    std::string method = kSubmitMethod;
    CallOptions options = withClientInterceptors(createCallOptions(kTimeout));
    // Not callUnary: a node agent not ready, or a restricted call, is the sender's TelemetryTransportException.
    auto result = co_await unaryWhileAlive<SubmitTelemetryBatchRequest, SubmitTelemetryBatchResponse>(
        std::move(target), std::move(method), std::move(request), std::move(options));
    if (result.ok()) {
        co_return std::move(result.response);
    }
    const grpc::StatusCode code = result.status.error_code();
    if (code == grpc::StatusCode::FAILED_PRECONDITION || code == grpc::StatusCode::UNAVAILABLE) {
        throw TelemetryTransportException(TelemetryTransportException::kNodeAgentNotReady);
    }
    if (grpcPublicFailureFromError(result.status).code ==
        brivanta::client::common::ERROR_CODE_OPERATION_RESTRICTED) {
        throw TelemetryTransportException(TelemetryTransportException::kOperationRestricted);
    }
    throw handleGrpcError(result.status);
}

}  // namespace tolvane
