#include "core/telemetry/routing_telemetry_transport.h"

#include "core/log/tagged_logger.h"
#include "core/telemetry/http_telemetry_transport.h"
#include "core/telemetry/node_agent_telemetry_transport.h"
#include "core/telemetry/telemetry_transport_exception.h"

namespace tolvane {

RoutingTelemetryTransport::RoutingTelemetryTransport(bool useNodeAgent,
                                                     std::shared_ptr<TelemetryTransport> nodeAgent)
    : useNodeAgent_(useNodeAgent), nodeAgent_(std::move(nodeAgent))
{
}

std::shared_ptr<RoutingTelemetryTransport> RoutingTelemetryTransport::production(
    const ChannelProvider& channels)
{
    try {
        // Only checked: the direct route is not retained in this build.
        HttpTelemetryTransport direct(HttpTelemetryTransport::productionEndpoint());
    } catch (const TelemetryTransportException& error) {
        // Telemetry never disturbs the user: a bad build setting must not stop start-up.
        TaggedLogger(QStringLiteral("Telemetry"))
            .w(QStringLiteral("匿名使用统计直连地址无效，直连通道不可用"), {.error = error});
    }
    return std::make_shared<RoutingTelemetryTransport>(
        true, std::make_shared<NodeAgentTelemetryTransport>(channels));
}

QCoro::Task<brivanta::common::SubmitTelemetryBatchResponse> RoutingTelemetryTransport::submit(
    brivanta::common::SubmitTelemetryBatchRequest request)
{
    if (!useNodeAgent_) {
        // No direct sending in this build; the reporter keeps its queue.
        throw TelemetryTransportException(TelemetryTransportException::kNodeAgentNotReady);
    }
    co_return co_await nodeAgent_->submit(std::move(request));
}

}  // namespace tolvane
