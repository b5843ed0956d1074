/*
 * Converts a worker's status message into the record the UI keeps, and compares two such records.
 * Empty error and runtime texts become absent values, and the model snapshots are kept as protobuf
 * messages.
 */
#include "features/plugins/domain/plugin_runtime_status.h"

#include "core/services/public_error_message.h"

#include <stdexcept>

namespace tolvane {

PluginRuntimeStatus PluginRuntimeStatus::fromPb(const brivanta::client::plugins::management::PluginRuntimeStatus& message)
{
    PluginRuntimeStatus record;
    record.status = runStatusFromPb(message.run_status());
    // The worker's text is tested only for being there; a fixed error takes its place when the
    // public message is made.
    if (!message.error_message().empty()) {
        record.errorMessage = publicErrorMessage(std::runtime_error("plug-in worker error"));
    }
    record.devicePreference = devicePreferenceFromPb(message.device_preference());
    record.executionDevice = executionDeviceFromPb(message.execution_device());
    if (!message.runtime_id().empty()) {
        record.runtimeId = QString::fromStdString(message.runtime_id());
    }
    record.degraded = message.degraded();
    record.runtimeSelectionReason = selectionReasonFromPb(message.runtime_selection_reason());
    record.models.assign(message.models().begin(), message.models().end());
    return record;
}

bool PluginRuntimeStatus::operator==(const PluginRuntimeStatus& other) const
{
    // The cheap fields go first, and the size test must precede the loop, which indexes both lists
    // with one counter.
    if (status != other.status || errorMessage != other.errorMessage || devicePreference != other.devicePreference
        || executionDevice != other.executionDevice || runtimeId != other.runtimeId || degraded != other.degraded
        || runtimeSelectionReason != other.runtimeSelectionReason || models.size() != other.models.size()) {
        return false;
    }
    for (std::size_t i = 0; i < models.size(); ++i) {
        // Compared position by position, so the same models in another order count as different.
        if (models[i].SerializeAsString() != other.models[i].SerializeAsString()) {
            return false;
        }
    }
    return true;
}

} // namespace tolvane
