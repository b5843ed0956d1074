#pragma once

// The demo's hardware figures for a plug-in worker's Instance tab: one sample of a busy machine
// with one GPU, then the stream stays open.
//
//   FakeHardwareMonitoringService hardware;
//   installSampleHardwareMetrics(hardware);
//   server.addService(&hardware);

#include "testing/fake_plugins/fake_hardware_monitoring_service.h"

namespace tolvane::test {

brivanta::client::plugins::common::HardwareMetricsEvent sampleHardwareMetrics();
void installSampleHardwareMetrics(FakeHardwareMonitoringService& service);

} // namespace tolvane::test
