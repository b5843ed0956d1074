/*
 * Turns the install plan response into the value the dialog reads. Each layer message goes through
 * the layer conversion, while sizes, runtime and device are copied or mapped at plan level. The
 * GPU terms are converted from the same response, and only when it carries a binding, so their
 * absence means that the plan has none.
 */
#include "features/plugins/domain/plugin_install_plan.h"

#include "core/services/wire_record_list.h"

namespace tolvane {

namespace pm = brivanta::client::plugins::management;

PluginInstallPlanLayer PluginInstallPlanLayer::fromPb(const pm::PluginInstallPlanLayer& message)
{
    PluginInstallPlanLayer layer;
    switch (message.layer_type()) {
    case pm::PLUGIN_INSTALL_LAYER_TYPE_HOST:
        layer.layerType = PluginInstallLayerType::host;
        break;
    case pm::PLUGIN_INSTALL_LAYER_TYPE_MODULE:
        layer.layerType = PluginInstallLayerType::module;
        break;
    case pm::PLUGIN_INSTALL_LAYER_TYPE_RUNTIME:
        layer.layerType = PluginInstallLayerType::runtime;
        break;
    case pm::PLUGIN_INSTALL_LAYER_TYPE_OVERLAY:
        layer.layerType = PluginInstallLayerType::overlay;
        break;
    case pm::PLUGIN_INSTALL_LAYER_TYPE_MODEL:
        layer.layerType = PluginInstallLayerType::model;
        break;
    // An unspecified type, or one this build does not know, ends up here together with root
    // metadata. A new wire type therefore needs its own case, or it will be shown as root
    // metadata.
    default:
        layer.layerType = PluginInstallLayerType::rootMetadata;
        break;
    }
    layer.layerId = QString::fromStdString(message.layer_id());
    layer.downloadBytes = message.download_bytes();
    layer.alreadyInstalled = message.already_installed();
    layer.executionDevice = executionDeviceFromPb(message.execution_device());
    layer.sharedArchiveWithLayerId = QString::fromStdString(message.shared_archive_with_layer_id());
    return layer;
}

PluginInstallPlan PluginInstallPlan::fromPb(const pm::GetPluginInstallPlanResponse& message)
{
    PluginInstallPlan plan;
    // The converter is handed over as a function and yields one record per layer message.
    plan.layers = wireRecordList<std::vector>(message.layers(), PluginInstallPlanLayer::fromPb);
    plan.totalDownloadBytes = message.total_download_bytes();
    plan.incrementalDownloadBytes = message.incremental_download_bytes();
    plan.modelDownloadSizeKnown = message.model_download_size_known();
    plan.modelDownloadBytes = message.model_download_bytes();
    plan.selectedRuntimeId = QString::fromStdString(message.selected_runtime_id());
    plan.executionDevice = executionDeviceFromPb(message.planned_execution_device());
    plan.runtimeSelectionReason = selectionReasonFromPb(message.runtime_selection_reason());
    plan.degraded = message.degraded();
    // The presence test keeps the precondition of the terms' conversion, which takes the whole
    // response and expects a binding in it.
    if (message.has_gpu_acceptance_binding()) {
        plan.gpuAcceptance = PluginGPUInstallAcceptance::fromPb(message);
    }
    return plan;
}

} // namespace tolvane
