#pragma once

// The repair of a worker that fell back from its accelerator, by the reason: a missing GPU
// runtime opens the install plan dialog preset to "GPU 优先"; a failed accelerator switches the
// preference back to automatic; anything else leads to the GPU page of the environment screens.

#include "features/plugins/domain/installed_plugin.h"
#include "features/plugins/domain/plugin_runtime_status.h"

class QWidget;

namespace tolvane {

class ProviderContainer;

inline constexpr const char* kPluginGpuEnvironmentRoute = "/environment/gpu";

void repairPluginRuntime(QWidget* parent, ProviderContainer& scope, const InstalledPlugin& plugin,
    PluginRuntimeSelectionReason reason, bool restartIfRunning);

} // namespace tolvane
