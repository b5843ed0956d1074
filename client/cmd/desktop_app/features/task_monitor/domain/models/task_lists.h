#pragma once

// The task monitor's two lists and the counts of its category chips.
//
//   QList<TaskSnapshotInfo> running = activeTaskList(map, TaskCategory::lanUpload);   // newest first
//   ScopedTaskCounts counts = countTasksForScope(map.values(), TaskCountScope::terminal);

#include "features/task_monitor/domain/models/task_map.h"

#include <map>

namespace tolvane {

enum class TaskCountScope { active, terminal };

struct ScopedTaskCounts {
    std::map<TaskCategory, int> categories;  // categories without tasks are absent
    int total = 0;
    bool operator==(const ScopedTaskCounts&) const = default;
};

// Active tasks of `category` (all for `unspecified`), newest first; an absent creation time counts
// as 1 January 2000, local time.
QList<TaskSnapshotInfo> activeTaskList(const TaskMap& tasks, TaskCategory category);
// The same with the finished tasks.
QList<TaskSnapshotInfo> completedTaskList(const TaskMap& tasks, TaskCategory category);

ScopedTaskCounts countTasksForScope(const QList<TaskSnapshotInfo>& tasks, TaskCountScope scope);

} // namespace tolvane
