#include "features/plugins/state/plugin_runtime_status_refresh.h"

namespace tolvane {

std::pair<int, int> PluginRuntimeStatusEpochs::ofPlugin(const QString& pluginId) const
{
    const auto found = byPlugin.find(pluginId);
    return {all, found == byPlugin.end() ? 0 : found->second};
}

std::pair<int, int> PluginRuntimeStatusEpochs::ofWorkerType(WorkerType type) const
{
    const auto found = byWorkerType.find(type);
    return {all, found == byWorkerType.end() ? 0 : found->second};
}

void PluginRuntimeStatusRefresh::refreshAll()
{
    PluginRuntimeStatusEpochs next = state();
    ++next.all;
    setState(std::move(next));
}

void PluginRuntimeStatusRefresh::refresh(const QString& pluginId, WorkerType type)
{
    PluginRuntimeStatusEpochs next = state();
    ++next.byPlugin[pluginId];
    ++next.byWorkerType[type];
    setState(std::move(next));
}

} // namespace tolvane
