/*
 * Maps the protocol's numbers for plug-in workers to the UI's enums, and the device preference
 * back again. The mappings from the protocol accept any number and send those they do not list to
 * a fallback value, so callers need no check of their own.
 */
#include "features/plugins/domain/plugin_enums.h"

namespace tolvane {

namespace pm = brivanta::client::plugins::management;
namespace common = brivanta::client::common;

PluginRunStatus runStatusFromPb(int workerStatus)
{
    switch (workerStatus) {
    case pm::WORKER_STATUS_NOT_INSTALLED:
        return PluginRunStatus::notInstalled;
    case pm::WORKER_STATUS_STARTING:
        return PluginRunStatus::starting;
    case pm::WORKER_STATUS_RUNNING:
        return PluginRunStatus::connected;
    case pm::WORKER_STATUS_DISCONNECTED:
        return PluginRunStatus::disconnected;
    case pm::WORKER_STATUS_SILENT:
        return PluginRunStatus::silent;
    case pm::WORKER_STATUS_ERROR:
        return PluginRunStatus::error;
    case pm::PLUGIN_RUN_STATUS_UPGRADING:
        return PluginRunStatus::upgrading;
    default:
        // Unspecified, stopping, unreachable and numbers this client does not know.
        return PluginRunStatus::stopped;
    }
}

// Starting and upgrading do not count as running, nor does a worker in error.
bool isRunning(PluginRunStatus status)
{
    return status == PluginRunStatus::connected || status == PluginRunStatus::silent;
}

// An unrecognised number becomes automatic, and devicePreferenceToPb then writes AUTO, so such a
// number does not survive being read and saved again.
PluginDevicePreference devicePreferenceFromPb(int preference)
{
    switch (preference) {
    case pm::PLUGIN_DEVICE_PREFERENCE_CPU_PREFERRED:
        return PluginDevicePreference::cpuPreferred;
    case pm::PLUGIN_DEVICE_PREFERENCE_GPU_PREFERRED:
        return PluginDevicePreference::gpuPreferred;
    default:
        return PluginDevicePreference::automatic;
    }
}

pm::PluginDevicePreference devicePreferenceToPb(PluginDevicePreference preference)
{
    // There is no default label, so a compiler that checks enum switches can point out a
    // preference added later without a mapping.
    switch (preference) {
    case PluginDevicePreference::cpuPreferred:
        return pm::PLUGIN_DEVICE_PREFERENCE_CPU_PREFERRED;
    case PluginDevicePreference::gpuPreferred:
        return pm::PLUGIN_DEVICE_PREFERENCE_GPU_PREFERRED;
    case PluginDevicePreference::automatic:
        break;
    }
    return pm::PLUGIN_DEVICE_PREFERENCE_AUTO;
}

PluginExecutionDevice executionDeviceFromPb(int device)
{
    switch (device) {
    case pm::PLUGIN_EXECUTION_DEVICE_CPU:
        return PluginExecutionDevice::cpu;
    case pm::PLUGIN_EXECUTION_DEVICE_CUDA:
        return PluginExecutionDevice::cuda;
    case pm::PLUGIN_EXECUTION_DEVICE_MPS:
        return PluginExecutionDevice::mps;
    default:
        return PluginExecutionDevice::unknown;
    }
}

PluginRuntimeSelectionReason selectionReasonFromPb(int reason)
{
    // The cast keeps the number as it is, so the UI enum's positions must equal the protocol's
    // numbers throughout this range. Inserting or reordering an enumerator would silently rename
    // reasons; a new one past ACCELERATOR_FAILURE reads as unknown until the upper bound is moved
    // too.
    if (reason >= pm::PLUGIN_RUNTIME_SELECTION_REASON_ACCELERATOR_SELECTED
        && reason <= pm::PLUGIN_RUNTIME_SELECTION_REASON_ACCELERATOR_FAILURE) {
        return static_cast<PluginRuntimeSelectionReason>(reason);
    }
    return PluginRuntimeSelectionReason::unknown;
}

// Groups by worker type alone. General, text and image embedding share one category, and a type
// not listed here lands in utility.
PluginCategory categoryFromWorkerType(WorkerType type)
{
    switch (type) {
    case common::WORKER_TYPE_ANALYSIS:
        return PluginCategory::analysis;
    case common::WORKER_TYPE_EMBEDDING:
    case common::WORKER_TYPE_TEXT_EMBEDDING:
    case common::WORKER_TYPE_IMAGE_EMBEDDING:
        return PluginCategory::embedding;
    case common::WORKER_TYPE_ASR:
    case common::WORKER_TYPE_TTS:
    case common::WORKER_TYPE_TRANSLATION:
    case common::WORKER_TYPE_RERANK:
        return PluginCategory::ai;
    case common::WORKER_TYPE_IMAGE_OCR:
        return PluginCategory::processing;
    default:
        return PluginCategory::utility;
    }
}

} // namespace tolvane
