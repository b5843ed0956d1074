/*
 * Opens the hardware metrics stream by passing the request and handlers on to the worker's scoped
 * calls; the caller owns the returned handle, and nothing is kept here.
 */
#include "features/plugins/data/hardware/hardware_monitoring_service_client.h"

namespace tolvane {

namespace pc = brivanta::client::plugins::common;

HardwareMonitoringServiceClient::MetricsStream HardwareMonitoringServiceClient::watchHardwareMetrics(
    pc::WatchHardwareMetricsRequest request, StreamHandlers<pc::HardwareMetricsEvent> handlers) const
{
    return calls_.serverStream<pc::WatchHardwareMetricsRequest, pc::HardwareMetricsEvent>(kWatchMethod,
        std::move(request), CallOptions{}, std::move(handlers));
}

} // namespace tolvane
