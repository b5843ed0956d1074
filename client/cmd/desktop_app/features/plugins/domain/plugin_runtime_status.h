#pragma once

// What the UI keeps of one worker's runtime status. The worker's own error text never reaches a
// screen: a non-empty one becomes the public message of an unclassified failure.

#include "features/plugins/domain/plugin_enums.h"

#include "brivanta/client/plugins/common/model.pb.h"
#include "brivanta/client/plugins/management/plugin_status.pb.h"

#include <QString>

#include <optional>
#include <vector>

namespace tolvane {

struct PluginRuntimeStatus {
    PluginRunStatus status = PluginRunStatus::stopped;
    std::optional<QString> errorMessage;
    PluginDevicePreference devicePreference = PluginDevicePreference::automatic;
    PluginExecutionDevice executionDevice = PluginExecutionDevice::unknown;
    std::optional<QString> runtimeId;
    bool degraded = false;
    PluginRuntimeSelectionReason runtimeSelectionReason = PluginRuntimeSelectionReason::unknown;
    std::vector<brivanta::client::plugins::common::ModelSnapshot> models;

    static PluginRuntimeStatus fromPb(const brivanta::client::plugins::management::PluginRuntimeStatus& message);

    // The models compare by their wire form.
    bool operator==(const PluginRuntimeStatus& other) const;
};

} // namespace tolvane
