#pragma once

// The task facade's messages as the app's records. Every wire value has a mapping, so no event
// is refused: unknown numbers read as pending, unspecified or none.

#include "features/task_monitor/domain/models/task_graph_models.h"
#include "features/task_monitor/domain/models/task_models.h"

#include "brivanta/facade/task_monitor/unified_task.pb.h"

namespace tolvane {

TaskEventInfo convertTaskEvent(const brivanta::facade::task_monitor::TaskEvent& event);
TaskSnapshotInfo convertSnapshot(const brivanta::facade::task_monitor::TaskSnapshot& snapshot);
TaskGraphInfo convertTaskGraph(const brivanta::facade::task_monitor::TaskGraph& graph);

MonitorTaskStatus convertTaskStatus(int wire);
TaskCategory convertTaskCategory(int wire);
TaskErrorType convertTaskErrorType(int wire);
TaskEventType convertTaskEventType(int wire);
TaskGraphEdgeType convertGraphEdgeType(int wire);

} // namespace tolvane
