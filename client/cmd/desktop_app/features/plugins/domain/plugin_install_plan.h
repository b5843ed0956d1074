#pragma once

// An install plan as the install dialog shows it: layers, download sizes, the planned runtime and
// device, and the GPU runtime terms when the plan carries a binding.

#include "features/plugins/domain/plugin_enums.h"
#include "features/plugins/domain/plugin_gpu_acceptance.h"

#include "brivanta/client/plugins/management/plugin_install.pb.h"

#include <QString>

#include <cstdint>
#include <optional>
#include <vector>

namespace tolvane {

struct PluginInstallPlanLayer {
    PluginInstallLayerType layerType = PluginInstallLayerType::rootMetadata;
    QString layerId;
    std::int64_t downloadBytes = 0;
    bool alreadyInstalled = false;
    PluginExecutionDevice executionDevice = PluginExecutionDevice::unknown;
    // Empty when the layer has its own archive.
    QString sharedArchiveWithLayerId;

    static PluginInstallPlanLayer fromPb(const brivanta::client::plugins::management::PluginInstallPlanLayer& message);
};

struct PluginInstallPlan {
    std::vector<PluginInstallPlanLayer> layers;
    std::int64_t totalDownloadBytes = 0;
    std::int64_t incrementalDownloadBytes = 0;
    bool modelDownloadSizeKnown = false;
    std::int64_t modelDownloadBytes = 0;
    QString selectedRuntimeId;
    PluginExecutionDevice executionDevice = PluginExecutionDevice::unknown;
    PluginRuntimeSelectionReason runtimeSelectionReason = PluginRuntimeSelectionReason::unknown;
    bool degraded = false;
    std::optional<PluginGPUInstallAcceptance> gpuAcceptance;

    static PluginInstallPlan fromPb(const brivanta::client::plugins::management::GetPluginInstallPlanResponse& message);
};

} // namespace tolvane
