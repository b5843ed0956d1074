#pragma once

// The lists and counts the task monitor's screens read, each following the live task map (and
// the selected category where it filters by it), and the two group views of the projection.
//
//   const QList<TaskSnapshotInfo>& running = scope.read(activeTaskListProvider);
//   const ScopedTaskCounts& counts = scope.read(scopedTaskCountsProvider(TaskCountScope::terminal));

#include "features/task_monitor/domain/models/task_lists.h"
#include "features/task_monitor/domain/models/task_projections_v2.h"

#include "core/state/provider.h"

namespace tolvane {

extern const Provider<QList<TaskSnapshotInfo>> activeTaskListProvider;
extern const Provider<QList<TaskSnapshotInfo>> completedTaskListProvider;
extern const ProviderFamily<ScopedTaskCounts, TaskCountScope> scopedTaskCountsProvider;
// The groups of the projection; each changes only when its own part of the projection does.
extern const Provider<QList<KBImportGroup>> taskMonitorKbGroupsProvider;
extern const Provider<QList<LanTransferGroup>> taskMonitorLanGroupsProvider;

} // namespace tolvane
