#pragma once

// The UI's own names for what the protocol reports of a plug-in worker, and their mappings.
//
//   PluginRunStatus shown = runStatusFromPb(info.run_status());   // STOPPING reads as stopped
//   if (isRunning(shown)) ...                                     // silent counts as running

#include "brivanta/client/common/common.pb.h"
#include "brivanta/client/plugins/management/plugin_status.pb.h"

namespace tolvane {

using brivanta::client::common::WorkerType;

enum class PluginRunStatus { connected, disconnected, error, notInstalled, silent, starting, stopped, upgrading };

// The order is the protocol's and the settings pages rely on it.
enum class PluginDevicePreference { automatic, cpuPreferred, gpuPreferred };
enum class PluginExecutionDevice { cpu, cuda, mps, unknown };
// Positions 5 and 6 (counted from 0) are the two reasons a runtime repair can mend.
enum class PluginRuntimeSelectionReason {
    unknown,
    acceleratorSelected,
    userPreferredCpu,
    acceleratorUnavailable,
    acceleratorIncompatible,
    acceleratorRuntimeNotInstalled,
    acceleratorFailure,
};
enum class PluginCategory { ai, analysis, embedding, processing, utility };

PluginRunStatus runStatusFromPb(int workerStatus);
// A worker counts as running while connected or silent.
bool isRunning(PluginRunStatus status);

PluginDevicePreference devicePreferenceFromPb(int preference);
brivanta::client::plugins::management::PluginDevicePreference devicePreferenceToPb(PluginDevicePreference preference);
PluginExecutionDevice executionDeviceFromPb(int device);
PluginRuntimeSelectionReason selectionReasonFromPb(int reason);
PluginCategory categoryFromWorkerType(WorkerType type);

} // namespace tolvane
