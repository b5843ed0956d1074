#pragma once

#include "core/telemetry/telemetry_transport.h"

#include <memory>

namespace tolvane {

class ChannelProvider;
class NodeAgentTelemetryTransport;

// Chooses the route of a batch; in this build always the node agent's proxy.
class RoutingTelemetryTransport final : public TelemetryTransport {
public:
    RoutingTelemetryTransport(bool useNodeAgent, std::shared_ptr<TelemetryTransport> nodeAgent);

    // Checks the direct endpoint build setting (an invalid one is logged and leaves the unused
    // direct route unavailable; it never stops the reporter) and routes through the node agent.
    static std::shared_ptr<RoutingTelemetryTransport> production(const ChannelProvider& channels);

    QCoro::Task<brivanta::common::SubmitTelemetryBatchResponse> submit(
        brivanta::common::SubmitTelemetryBatchRequest request) override;

private:
    bool useNodeAgent_;
    std::shared_ptr<TelemetryTransport> nodeAgent_;
};

}  // namespace tolvane
