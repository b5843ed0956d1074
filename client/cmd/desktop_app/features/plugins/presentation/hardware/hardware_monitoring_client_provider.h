#pragma once

// The monitoring client of one worker type, over that worker's channel while it runs (none
// otherwise) and bound to the current routing scope. Read again after the worker's channel
// changes (see PluginInstanceTab).

#include "features/plugins/data/hardware/hardware_monitoring_service_client.h"

#include "core/state/provider.h"

#include "brivanta/client/common/common.pb.h"

#include <memory>

namespace tolvane {

extern const ProviderFamily<std::shared_ptr<const HardwareMonitoringServiceClient>, brivanta::client::common::WorkerType>
    hardwareMonitoringClientProvider;

} // namespace tolvane
