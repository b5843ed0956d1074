#pragma once

// The monitoring service of one plug-in worker: the stream of the machine's and the worker
// process's hardware use, over the worker's scoped channel.

#include "core/services/plugin_scoped_calls.h"

#include "brivanta/client/plugins/common/hardware_monitoring.pb.h"

namespace tolvane {

class HardwareMonitoringServiceClient {
public:
    using MetricsStream = PluginScopedCalls::ScopedStreamPtr<brivanta::client::plugins::common::WatchHardwareMetricsRequest,
        brivanta::client::plugins::common::HardwareMetricsEvent>;

    static constexpr const char* kWatchMethod =
        "/brivanta.client.plugins.common.HardwareMonitoringService/WatchHardwareMetrics";

    explicit HardwareMonitoringServiceClient(PluginScopedCalls calls) : calls_(std::move(calls)) {}

    // No deadline: the stream lives as long as the watcher keeps the handle.
    MetricsStream watchHardwareMetrics(brivanta::client::plugins::common::WatchHardwareMetricsRequest request,
        StreamHandlers<brivanta::client::plugins::common::HardwareMetricsEvent> handlers) const;

private:
    PluginScopedCalls calls_;
};

} // namespace tolvane
