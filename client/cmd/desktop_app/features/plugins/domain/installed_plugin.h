#pragma once

// One entry of the installed list. Its `status` is the live run status when the status watcher
// knows the worker type, else the list's own.

#include "features/plugins/domain/plugin_info.h"

#include <QDateTime>

#include <map>
#include <optional>

namespace tolvane {

struct InstalledPlugin {
    PluginInfo info;
    QDateTime installedAt;
    std::optional<QDateTime> updatedAt;
    PluginRunStatus status = PluginRunStatus::stopped;
    bool updateAvailable = false;
    std::optional<QString> availableVersion;
    bool autoStart = false;
    bool enabled = false;
    QString previousVersion;

    static InstalledPlugin fromPb(const brivanta::client::plugins::management::InstalledPluginInfo& message,
        const std::map<WorkerType, PluginRunStatus>& liveStatuses);

    InstalledPlugin copyWith(PluginRunStatus nextStatus) const;
    bool canRollback() const { return !previousVersion.isEmpty(); }
    bool operator==(const InstalledPlugin&) const = default;
};

} // namespace tolvane
