#pragma once

// What the market's details dialog shows of one entry: the node agent's own record of it, its
// readme and the workers it depends on.

#include "features/plugins/domain/plugin_info.h"

#include <QString>

#include <vector>

namespace tolvane {

struct PluginDependency {
    WorkerType workerType = brivanta::client::common::WORKER_TYPE_UNSPECIFIED;
    QString versionRequirement;

    bool operator==(const PluginDependency&) const = default;
};

struct MarketPluginDetails {
    MarketPlugin plugin;
    QString readme;
    std::vector<PluginDependency> dependencies;

    bool operator==(const MarketPluginDetails&) const = default;
};

} // namespace tolvane
