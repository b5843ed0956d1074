/*
 * Builds the plug-in and market-entry values from their protobuf messages and writes a package
 * size as text. A market entry contains a plug-in description, so its conversion runs the
 * description's conversion first and then adds the catalogue figures. An entry can also be made
 * from a description alone, and then its catalogue figures keep their defaults.
 */
#include "features/plugins/domain/plugin_info.h"

#include "core/services/wire_text_list.h"

namespace tolvane {

namespace {

// Protobuf gives an empty string for a field that was not set, so empty is read here as "not
// given".
std::optional<QString> nonEmpty(const std::string& text)
{
    if (text.empty()) {
        return std::nullopt;
    }
    return QString::fromStdString(text);
}

} // namespace

PluginInfo PluginInfo::fromPb(const brivanta::client::plugins::PluginInfo& message)
{
    PluginInfo info;
    info.pluginId = QString::fromStdString(message.plugin_id());
    info.workerType = message.worker_type();
    info.name = QString::fromStdString(message.name());
    info.description = QString::fromStdString(message.description());
    info.version = QString::fromStdString(message.version());
    info.author = QString::fromStdString(message.author());
    info.tags = wireTextList(message.tags());
    // Derived from the worker type, so it must come after that field is filled.
    info.category = categoryFromWorkerType(info.workerType);
    return info;
}

MarketPlugin MarketPlugin::fromPb(const brivanta::client::plugins::management::MarketPluginInfo& message)
{
    MarketPlugin entry;
    entry.info = PluginInfo::fromPb(message.info());
    entry.downloadCount = message.download_count();
    entry.rating = message.rating();
    entry.ratingCount = message.rating_count();
    entry.packageSize = message.package_size();
    entry.installed = message.installed();
    entry.installedVersion = nonEmpty(message.installed_version());
    entry.updateAvailable = message.update_available();
    entry.changelog = nonEmpty(message.changelog());
    return entry;
}

MarketPlugin MarketPlugin::forInstalled(const PluginInfo& info)
{
    MarketPlugin entry;
    entry.info = info;
    entry.installed = true;
    entry.installedVersion = info.version;
    return entry;
}

QString MarketPlugin::formattedPackageSize() const
{
    constexpr double kib = 1024.0;
    constexpr double mib = 1024.0 * 1024.0;
    constexpr double gib = 1024.0 * 1024.0 * 1024.0;
    const auto n = packageSize;
    // The choice is made on the exact byte count, before rounding: 1536 gives "1.5 KB", while
    // 1048575 still counts as KB and prints as "1024.0 KB".
    if (n < 1024) {
        return QString::number(n) + QStringLiteral(" B");
    }
    if (n < 1048576) {
        return QString::number(static_cast<double>(n) / kib, 'f', 1) + QStringLiteral(" KB");
    }
    if (n < 1073741824) {
        return QString::number(static_cast<double>(n) / mib, 'f', 1) + QStringLiteral(" MB");
    }
    // Two decimals here, one in the smaller units.
    return QString::number(static_cast<double>(n) / gib, 'f', 2) + QStringLiteral(" GB");
}

} // namespace tolvane
