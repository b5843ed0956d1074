/*
 * Derives read-only lists, counts and groups from the task state by watching it, so nothing here
 * is stored or updated by hand. The two lists recompute on a change of the map or of the selected
 * category, the counts follow the map alone, and the groups are cut out of the shared projection.
 * The braces after each builder name the providers it watches and must match them.
 */
#include "features/task_monitor/state/task_providers.h"

#include "features/task_monitor/state/filter_providers.h"
#include "features/task_monitor/state/unified_task_providers.h"

#include "core/state/ref.h"

namespace tolvane {

const Provider<QList<TaskSnapshotInfo>> activeTaskListProvider{"activeTaskListProvider",
    [](Ref& ref) {
        const TaskCategory category = ref.watch(selectedCategoryProvider);
        return activeTaskList(ref.watch(unifiedTaskMapProvider), category);
    },
    {&unifiedTaskMapProvider, &selectedCategoryProvider}};

const Provider<QList<TaskSnapshotInfo>> completedTaskListProvider{"completedTaskListProvider",
    [](Ref& ref) {
        const TaskCategory category = ref.watch(selectedCategoryProvider);
        return completedTaskList(ref.watch(unifiedTaskMapProvider), category);
    },
    {&unifiedTaskMapProvider, &selectedCategoryProvider}};

// One provider per scope, each counting over the whole map; the selected category does not narrow
// these numbers.
const ProviderFamily<ScopedTaskCounts, TaskCountScope> scopedTaskCountsProvider{"scopedTaskCountsProvider",
    [](Ref& ref, const TaskCountScope& scope) {
        // The scope is captured by value, as the selector is kept for later changes of the map.
        return ref.watch(unifiedTaskMapProvider,
                         [scope](const TaskMap& map) { return countTasksForScope(map.values(), scope); });
    },
    {&unifiedTaskMapProvider}};

const Provider<QList<KBImportGroup>> taskMonitorKbGroupsProvider{"taskMonitorKbGroupsProvider",
    [](Ref& ref) {
        return ref.watch(taskProjectionsV2Provider, [](const TaskProjectionsV2& projection) { return projection.kbGroups; });
    },
    {&taskProjectionsV2Provider}};

const Provider<QList<LanTransferGroup>> taskMonitorLanGroupsProvider{"taskMonitorLanGroupsProvider",
    [](Ref& ref) {
        return ref.watch(taskProjectionsV2Provider, [](const TaskProjectionsV2& projection) { return projection.lanGroups; });
    },
    {&taskProjectionsV2Provider}};

} // namespace tolvane
