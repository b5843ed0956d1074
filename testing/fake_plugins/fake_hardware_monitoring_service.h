#pragma once

// A plug-in worker's monitoring service for tests: scripted metrics streams
// (`WatchHardwareMetricsScripts.push(StreamScript<HardwareMetricsEvent>().message(...).stayOpen())`).

#include "testing/fake_node_agent/scripted_replies.h"
#include "testing/fake_services/request_log.h"

#include "brivanta/client/plugins/common/hardware_monitoring.grpc.pb.h"

namespace tolvane::test {

class FakeHardwareMonitoringService final
    : public brivanta::client::plugins::common::HardwareMonitoringService::Service {
    TOLVANE_FAKE_SERVER_STREAM(WatchHardwareMetrics, brivanta::client::plugins::common::WatchHardwareMetricsRequest,
        brivanta::client::plugins::common::HardwareMetricsEvent)
};

} // namespace tolvane::test
