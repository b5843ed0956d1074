/*
 * Builds the active and the finished list from one shared filter and sort, and counts tasks per
 * category for either scope. Paused tasks are neither active nor terminal, so they appear in no
 * list and no count.
 */
#include "features/task_monitor/domain/models/task_lists.h"

#include <algorithm>

namespace tolvane {

namespace {

qint64 sortKey(const TaskSnapshotInfo& task)
{
    // Static, so the local time zone is applied once, on the first call, and all later sorts use
    // the same value.
    static const qint64 kAbsent = QDateTime(QDate(2000, 1, 1), QTime(0, 0), Qt::LocalTime).toMSecsSinceEpoch();
    return task.createdAt ? task.createdAt->toMSecsSinceEpoch() : kAbsent;
}

template <class Keep>
QList<TaskSnapshotInfo> newestFirst(const TaskMap& tasks, TaskCategory category, Keep keep)
{
    QList<TaskSnapshotInfo> list;
    for (const TaskSnapshotInfo& task : tasks.values()) {
        if (keep(task) && (category == TaskCategory::unspecified || task.category == category))
            list.append(task);
    }
    // The stable sort keeps tasks with equal keys, such as those without a creation time, in map
    // order.
    std::stable_sort(list.begin(), list.end(),
                     [](const TaskSnapshotInfo& a, const TaskSnapshotInfo& b) { return sortKey(a) > sortKey(b); });
    return list;
}

} // namespace

QList<TaskSnapshotInfo> activeTaskList(const TaskMap& tasks, TaskCategory category)
{
    return newestFirst(tasks, category, [](const TaskSnapshotInfo& task) { return task.isActive(); });
}

QList<TaskSnapshotInfo> completedTaskList(const TaskMap& tasks, TaskCategory category)
{
    return newestFirst(tasks, category, [](const TaskSnapshotInfo& task) { return task.isTerminal(); });
}

ScopedTaskCounts countTasksForScope(const QList<TaskSnapshotInfo>& tasks, TaskCountScope scope)
{
    ScopedTaskCounts counts;
    for (const TaskSnapshotInfo& task : tasks) {
        const bool counted = scope == TaskCountScope::active ? task.isActive() : task.isTerminal();
        if (!counted)
            continue;
        // The first task of a category creates its entry at 0 before the increment, so the entries
        // add up to `total`.
        ++counts.categories[task.category];
        ++counts.total;
    }
    return counts;
}

} // namespace tolvane
