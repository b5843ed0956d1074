/*
 * Sorts its own copy of the plug-ins by a rank number taken from the status, then by name, and
 * returns it.
 */
#include "features/plugins/presentation/installed_plugin_order.h"

#include <algorithm>

namespace tolvane {

namespace {

int rank(PluginRunStatus status)
{
    switch (status) {
    case PluginRunStatus::connected:
        return 0;
    case PluginRunStatus::starting:
        return 1;
    default:
        return 2;
    }
}

} // namespace

std::vector<InstalledPlugin> orderedForCards(std::vector<InstalledPlugin> plugins)
{
    // Being stable, the sort keeps plug-ins of equal rank and name in the order they came in.
    std::stable_sort(plugins.begin(), plugins.end(), [](const InstalledPlugin& a, const InstalledPlugin& b) {
        const int left = rank(a.status);
        const int right = rank(b.status);
        if (left != right) {
            return left < right;
        }
        // QString's operator< compares UTF-16 code units.
        return a.info.name < b.info.name;
    });
    return plugins;
}

} // namespace tolvane
