#pragma once

#include "core/services/base_grpc_service.h"
#include "core/telemetry/telemetry_transport.h"

namespace tolvane {

// Hands a batch to the node agent's telemetry proxy on the current local channel (20 s deadline).
// FAILED_PRECONDITION and UNAVAILABLE mean "node_agent_not_ready"; a refusal with the protocol
// code OPERATION_RESTRICTED means "operation_restricted"; other failures are the base service's
// public failure. Without a channel the connector's state error propagates.
class NodeAgentTelemetryTransport final : public BaseGrpcService, public TelemetryTransport {
public:
    static constexpr std::chrono::seconds kTimeout{20};
    static constexpr const char* kSubmitMethod =
        "/brivanta.common.TelemetryProxyService/SubmitTelemetryBatch";

    explicit NodeAgentTelemetryTransport(const ChannelProvider& channels) : BaseGrpcService(channels) {}

    QCoro::Task<brivanta::common::SubmitTelemetryBatchResponse> submit(
        brivanta::common::SubmitTelemetryBatchRequest request) override;

protected:
    QString serviceName() const override { return QStringLiteral("NodeAgentTelemetryTransport"); }
};

}  // namespace tolvane
