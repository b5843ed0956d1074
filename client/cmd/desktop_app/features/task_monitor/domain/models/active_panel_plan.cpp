/*
 * Sorts active tasks and ready-made groups into the panel's sections for one category, without
 * shared state. planActivePanel filters the LAN groups, then the knowledge-base groups, then walks
 * activeList once for the sub-agent card and the loose sections, keeping the input order.
 * TaskCategory::unspecified stands for no filter. The plan holds full lists; the 50-tile window is
 * applied when the shown lists are read.
 */
#include "features/task_monitor/domain/models/active_panel_plan.h"

#include <algorithm>

namespace tolvane {

namespace {

bool isWaiting(MonitorTaskStatus status)
{
    return status == MonitorTaskStatus::pending || status == MonitorTaskStatus::queued
        || status == MonitorTaskStatus::retrying;
}

// Tasks of these categories go to the flat processing and waiting sections. A new enum value falls
// to the default and stays out of them until listed here.
bool isLooseCategory(TaskCategory category)
{
    switch (category) {
    case TaskCategory::unspecified:
    case TaskCategory::fileProcessing:
    case TaskCategory::meetingTranscription:
    case TaskCategory::other:
        return true;
    default:
        return false;
    }
}

QList<TaskSnapshotInfo> visibleOf(const QList<TaskSnapshotInfo>& tasks, TaskCategory category)
{
    QList<TaskSnapshotInfo> visible;
    for (const TaskSnapshotInfo& task : tasks) {
        if (task.isActive() && (category == TaskCategory::unspecified || task.category == category))
            visible.append(task);
    }
    return visible;
}

} // namespace

QList<TaskSnapshotInfo> PlannedSubAgents::shownRunning() const
{
    return running.mid(0, kGroupTileWindow);
}

QList<TaskSnapshotInfo> PlannedSubAgents::shownWaiting() const
{
    // Running tasks take tiles first: 30 running leave room for 20 waiting. The min matters, since
    // 51 running would otherwise give -1, which mid reads as "all the rest".
    const qsizetype room = kGroupTileWindow - std::min<qsizetype>(running.size(), kGroupTileWindow);
    return waiting.mid(0, room);
}

bool ActivePanelPlan::isEmpty() const
{
    // Tests all, not running and waiting, so a sub-agent task in some other status still keeps the
    // panel from being empty.
    return kbGroups.isEmpty() && lanGroups.isEmpty() && processing.isEmpty() && waiting.isEmpty()
        && (!subAgents.considered || subAgents.all.isEmpty());
}

ActivePanelPlan planActivePanel(const QList<TaskSnapshotInfo>& activeList, const QList<KBImportGroup>& kbGroups,
                                const QList<LanTransferGroup>& lanGroups, TaskCategory category)
{
    ActivePanelPlan plan;
    const bool lanConsidered = category == TaskCategory::unspecified || category == TaskCategory::lanDownload
        || category == TaskCategory::lanUpload;
    if (lanConsidered) {
        for (const LanTransferGroup& group : lanGroups) {
            // A LAN group is kept by its own activeCount, a knowledge-base group by its visible
            // tasks, so a planned LAN group may have an empty visible list.
            if (group.activeCount < 1)
                continue;
            if (category == TaskCategory::lanDownload && !group.isDownload)
                continue;
            if (category == TaskCategory::lanUpload && group.isDownload)
                continue;
            PlannedLanGroup planned;
            planned.group = group;
            planned.visible = visibleOf(group.tasks, category);
            plan.lanGroups.append(planned);
        }
    }
    // Any of these categories brings in the groups, and visibleOf then narrows them: with ocr
    // selected, a group whose active tasks are all embedding is dropped.
    const bool kbConsidered = category == TaskCategory::unspecified || category == TaskCategory::knowledgeBase
        || category == TaskCategory::fileSplitting || category == TaskCategory::embedding
        || category == TaskCategory::ocr || category == TaskCategory::visualIndex;
    if (kbConsidered) {
        for (const KBImportGroup& group : kbGroups) {
            QList<TaskSnapshotInfo> visible = visibleOf(group.tasks, category);
            if (visible.isEmpty())
                continue;
            PlannedKbGroup planned;
            planned.group = group;
            planned.visible = std::move(visible);
            plan.kbGroups.append(planned);
        }
    }
    plan.subAgents.considered = category == TaskCategory::unspecified || category == TaskCategory::llmChat
        || category == TaskCategory::llmSubAgent;
    // The selected category decides only whether sub-agents are collected; the loose sections take
    // whatever loose tasks activeList holds.
    for (const TaskSnapshotInfo& task : activeList) {
        if (plan.subAgents.considered && task.category == TaskCategory::llmSubAgent) {
            plan.subAgents.all.append(task);
            if (task.status == MonitorTaskStatus::processing)
                plan.subAgents.running.append(task);
            else if (isWaiting(task.status))
                plan.subAgents.waiting.append(task);
        }
        if (!isLooseCategory(task.category))
            continue;
        // A retrying task lands in waiting; one that is neither processing nor waiting is left out
        // of both sections.
        if (task.status == MonitorTaskStatus::processing)
            plan.processing.append(task);
        else if (isWaiting(task.status))
            plan.waiting.append(task);
    }
    return plan;
}

} // namespace tolvane
