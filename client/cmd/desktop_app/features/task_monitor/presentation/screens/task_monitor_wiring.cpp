/*
 * Connects the task monitor to the router and the status bar: it registers a factory that turns
 * route settings into a TaskMonitorPage, and supplies overrides that build the status bar's groups
 * from the task monitor's own group providers.
 */
#include "features/task_monitor/presentation/screens/task_monitor_wiring.h"

#include "features/task_monitor/state/status_bar_task_groups.h"
#include "features/task_monitor/state/task_providers.h"
#include "features/task_monitor/presentation/screens/task_monitor_page.h"

#include "core/router/route_pages.h"
#include "core/state/provider_container.h"
#include "core/state/ref.h"

namespace tolvane {

// The factory holds `scope` by reference, so the container must live until the screen is
// unregistered or for as long as pages are made.
void registerTaskMonitorScreen(ProviderContainer& scope)
{
    RoutePages::instance().registerScreen(QStringLiteral("TaskMonitorPage"), [&scope](const RouteMatch& match, AppRouter&) {
        std::optional<QString> knowledgeBaseId;
        // A missing setting stays nullopt, which tells the page to leave the current filters
        // alone.
        if (match.settings.contains(QStringLiteral("knowledgeBaseId")))
            knowledgeBaseId = match.settings.value(QStringLiteral("knowledgeBaseId")).toString();
        // A missing or non-numeric tab gives 0, and the page clamps numbers outside its two tabs.
        const int tab = match.settings.value(QStringLiteral("initialTab"), 0).toInt();
        return new TaskMonitorPage(scope, knowledgeBaseId, tab);
    });
}

void unregisterTaskMonitorScreen()
{
    RoutePages::instance().unregisterScreen(QStringLiteral("TaskMonitorPage"));
}

std::vector<Override> taskMonitorStatusBarOverrides()
{
    return {
        kbIngestGroupsProvider.overrideWith(
            [](Ref& ref) { return std::make_unique<KBIngestGroups>(ref.watch(taskMonitorKbGroupsProvider)); }),
        lanTransferGroupsProvider.overrideWith(
            [](Ref& ref) { return std::make_unique<LanTransferGroups>(ref.watch(taskMonitorLanGroupsProvider)); }),
    };
}

} // namespace tolvane
