#pragma once

// Marks runtime statuses as stale: all of them (the installed tab's refresh) or those of one
// plug-in id and its worker type (after an operation on it). The runtime status providers watch
// their own part of this state and are built again when it moves.

#include "features/plugins/domain/plugin_enums.h"

#include "core/state/notifier.h"

#include <QString>

#include <map>
#include <utility>

namespace tolvane {

struct PluginRuntimeStatusEpochs {
    int all = 0;
    std::map<QString, int> byPlugin;
    std::map<WorkerType, int> byWorkerType;

    std::pair<int, int> ofPlugin(const QString& pluginId) const;
    std::pair<int, int> ofWorkerType(WorkerType type) const;
    bool operator==(const PluginRuntimeStatusEpochs&) const = default;
};

class PluginRuntimeStatusRefresh : public Notifier<PluginRuntimeStatusEpochs> {
public:
    void refreshAll();
    void refresh(const QString& pluginId, WorkerType type);
};

} // namespace tolvane
