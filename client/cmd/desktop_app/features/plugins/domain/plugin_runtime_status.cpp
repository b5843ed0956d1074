#include "features/plugins/domain/plugin_runtime_status.h"

#include "core/services/public_error_message.h"

#include <stdexcept>

namespace tolvane {

PluginRuntimeStatus PluginRuntimeStatus::fromPb(const brivanta::client::plugins::management::PluginRuntimeStatus& message)
{
    PluginRuntimeStatus record;
    record.status = runStatusFromPb(message.run_status());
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

} // namespace tolvane
