/*
 * Turns the protocol's record of an installed plug-in into the UI's value type, letting a live run
 * status override the listed one. Values are copied out, and copyWith gives a changed copy without
 * touching the original.
 */
#include "features/plugins/domain/installed_plugin.h"

namespace tolvane {

namespace {

QDateTime utcFromSeconds(std::int64_t seconds, std::int32_t nanos)
{
    // Nanoseconds are cut to whole milliseconds: 12 s and 345,678,901 ns become 12,345 ms. A
    // message without an install time reads as the 1970 epoch, while a missing update time stays
    // empty.
    return QDateTime::fromMSecsSinceEpoch(seconds * 1000 + nanos / 1'000'000, Qt::UTC);
}

} // namespace

InstalledPlugin InstalledPlugin::fromPb(const brivanta::client::plugins::management::InstalledPluginInfo& message,
    const std::map<WorkerType, PluginRunStatus>& liveStatuses)
{
    InstalledPlugin plugin;
    plugin.info = PluginInfo::fromPb(message.info());
    plugin.installedAt = utcFromSeconds(message.installed_at().seconds(), message.installed_at().nanos());
    if (message.has_updated_at()) {
        plugin.updatedAt = utcFromSeconds(message.updated_at().seconds(), message.updated_at().nanos());
    }
    plugin.status = runStatusFromPb(message.run_status());
    // Without info there is no reported worker type to look up, so the listed status stands.
    if (message.has_info()) {
        if (const auto live = liveStatuses.find(plugin.info.workerType); live != liveStatuses.end()) {
            plugin.status = live->second;
        }
    }
    plugin.updateAvailable = message.update_available();
    if (!message.available_version().empty()) {
        plugin.availableVersion = QString::fromStdString(message.available_version());
    }
    plugin.autoStart = message.auto_start();
    plugin.enabled = message.enabled();
    plugin.previousVersion = QString::fromStdString(message.previous_version());
    return plugin;
}

InstalledPlugin InstalledPlugin::copyWith(PluginRunStatus nextStatus) const
{
    InstalledPlugin copy = *this;
    copy.status = nextStatus;
    return copy;
}

} // namespace tolvane
