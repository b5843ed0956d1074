#pragma once

// A plug-in's description and one entry of the market catalogue, made once from their messages.
//
//   MarketPlugin entry = MarketPlugin::fromPb(message);
//   label->setText(entry.formattedPackageSize());          // "1.5 KB"

#include "features/plugins/domain/plugin_enums.h"

#include "brivanta/client/plugins/management/plugin_market.pb.h"
#include "brivanta/client/plugins/plugins.pb.h"

#include <QString>
#include <QStringList>

#include <cstdint>
#include <optional>

namespace tolvane {

struct PluginInfo {
    QString pluginId;
    WorkerType workerType = brivanta::client::common::WORKER_TYPE_UNSPECIFIED;
    QString name;
    QString description;
    QString version;
    QString author;
    QStringList tags;
    PluginCategory category = PluginCategory::utility;

    static PluginInfo fromPb(const brivanta::client::plugins::PluginInfo& message);
    bool operator==(const PluginInfo&) const = default;
};

struct MarketPlugin {
    PluginInfo info;
    std::int64_t downloadCount = 0;
    double rating = 0;
    int ratingCount = 0;
    std::int64_t packageSize = 0;
    bool installed = false;
    std::optional<QString> installedVersion;
    bool updateAvailable = false;
    std::optional<QString> changelog;

    static MarketPlugin fromPb(const brivanta::client::plugins::management::MarketPluginInfo& message);
    // The entry an installed plug-in stands for when it is uninstalled or repaired from its card.
    static MarketPlugin forInstalled(const PluginInfo& info);

    QString formattedPackageSize() const;
    bool operator==(const MarketPlugin&) const = default;
};

} // namespace tolvane
