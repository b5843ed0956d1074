/*
 * Derives the grouped views and counts from the task map in one pass. Each task is counted by
 * category and, if it is a LAN transfer or knowledge-base work, appended to its group, which a
 * hash finds by key. Counts and mean progress are filled in once the groups are complete, and the
 * LAN groups are sorted last, as their order depends on those counts. The equality operators
 * compare the tasks inside a group by a few fields instead of whole records.
 */
#include "features/task_monitor/domain/models/task_projections_v2.h"

#include "features/task_monitor/domain/models/task_display_window.h"

#include <QHash>

#include <algorithm>

namespace tolvane {

namespace {

// A zero count gives no segment: 2 active, 0 completed and 1 failed make two segments, and three
// zeros an empty list.
QList<TaskSummarySegment> segments(int active, int completed, int failed)
{
    QList<TaskSummarySegment> result;
    if (active > 0)
        result.append({QString::number(active), QStringLiteral("task_monitor.summary.active_count")});
    if (completed > 0)
        result.append({QString::number(completed), QStringLiteral("task_monitor.summary.completed_count")});
    if (failed > 0)
        result.append({QString::number(failed), QStringLiteral("task_monitor.summary.failed_count")});
    return result;
}

struct Counts {
    int active = 0;
    int completed = 0;
    int failed = 0;
    double progressSum = 0;
};

Counts countOf(const QList<TaskSnapshotInfo>& tasks)
{
    Counts counts;
    for (const TaskSnapshotInfo& task : tasks) {
        if (task.isActive())
            ++counts.active;
        else if (task.status == MonitorTaskStatus::completed)
            ++counts.completed;
        else if (task.status == MonitorTaskStatus::failed)
            ++counts.failed;
        // Added for every task, also for paused, cancelled and retry-exhausted ones, which raise
        // none of the three counts. One completed task at 100 and one cancelled at 40 give a mean
        // of 70 with a completed count of 1.
        counts.progressSum += task.progress;
    }
    return counts;
}

double meanProgress(const Counts& counts, qsizetype size)
{
    // An empty list gives 0 instead of a division by zero.
    return size == 0 ? 0 : counts.progressSum / double(size);
}

// Fills a group's counts and mean progress from its tasks (a LAN transfer or a KB import group).
template <class Group>
void countGroupTasks(Group& group)
{
    // Relies only on members that both group types share, and overwrites them, so it has to run
    // after the last task was appended.
    const Counts counts = countOf(group.tasks);
    group.activeCount = counts.active;
    group.completedCount = counts.completed;
    group.failedCount = counts.failed;
    group.progress = meanProgress(counts, group.tasks.size());
}

} // namespace

QList<TaskSummarySegment> KBImportGroup::summarySegments() const
{
    return segments(activeCount, completedCount, failedCount);
}

QList<TaskSummarySegment> LanTransferGroup::summarySegments() const
{
    return segments(activeCount, completedCount, failedCount);
}

bool taskSummariesEqual(const QList<TaskSnapshotInfo>& a, const QList<TaskSnapshotInfo>& b)
{
    if (a.size() != b.size())
        return false;
    // Compares by position, so the same tasks in another order count as a change.
    for (qsizetype i = 0; i < a.size(); ++i) {
        const TaskSnapshotInfo& x = a.at(i);
        const TaskSnapshotInfo& y = b.at(i);
        if (x.id != y.id || x.status != y.status || x.category != y.category || x.progress != y.progress
            || x.successCount != y.successCount || x.failureCount != y.failureCount || x.totalCount != y.totalCount)
            return false;
    }
    return true;
}

bool KBImportGroup::operator==(const KBImportGroup& other) const
{
    // The name is compared here because title() shows it, though the detail's own equality ignores
    // it.
    return rootId == other.rootId && knowledgeBaseName == other.knowledgeBaseName && progress == other.progress
        && activeCount == other.activeCount && completedCount == other.completedCount
        && failedCount == other.failedCount && totalChunks == other.totalChunks
        && embeddedChunks == other.embeddedChunks && taskSummariesEqual(tasks, other.tasks);
}

bool LanTransferGroup::operator==(const LanTransferGroup& other) const
{
    // Direction and peer id need no comparison of their own, as `key` is built from both.
    return key == other.key && progress == other.progress && speedBytesPerSecond == other.speedBytesPerSecond
        && activeCount == other.activeCount && completedCount == other.completedCount
        && failedCount == other.failedCount && taskSummariesEqual(tasks, other.tasks);
}

bool TaskProjectionsV2::operator==(const TaskProjectionsV2& other) const
{
    return totalCount == other.totalCount && activeCount == other.activeCount
        && categoryCounts == other.categoryCounts && lanGroups == other.lanGroups && kbGroups == other.kbGroups;
}

TaskProjectionsV2 buildTaskProjections(const TaskMap& tasks)
{
    TaskProjectionsV2 projection;
    QList<LanTransferGroup> lan;
    QHash<QString, qsizetype> lanIndex;
    QList<KBImportGroup> kb;
    QHash<QString, qsizetype> kbIndex;
    for (const TaskSnapshotInfo& task : tasks.values()) {
        ++projection.categoryCounts[task.category];
        if (task.isActive())
            ++projection.activeCount;
        if (task.category == TaskCategory::lanDownload || task.category == TaskCategory::lanUpload) {
            const bool download = task.category == TaskCategory::lanDownload;
            const LanTransferDetail* detail = task.lanDetail();
            // Without a peer id the task's own id stands in, so two such transfers never share a
            // group by accident.
            const QString peer = detail && detail->peerId && !detail->peerId->isEmpty()
                ? *detail->peerId
                : QStringLiteral("unknown:") + task.id;
            // The prefix keeps downloads from and uploads to the same peer apart: peer "p1" can
            // have the groups "download:p1" and "upload:p1".
            const QString key = (download ? QStringLiteral("download:") : QStringLiteral("upload:")) + peer;
            auto found = lanIndex.constFind(key);
            if (found == lanIndex.cend()) {
                // The size before the append is the position the new group will get. Positions
                // stay right during the pass because groups are only appended.
                found = lanIndex.insert(key, lan.size());
                LanTransferGroup group;
                group.key = key;
                group.isDownload = download;
                group.peerId = peer;
                lan.append(group);
            }
            // Taken after the append, which may move the list's storage, and not used beyond this
            // task.
            LanTransferGroup& group = lan[*found];
            group.tasks.append(task);
            // The first non-empty name wins; later tasks of the group do not replace it.
            if (detail && !group.peerName && detail->peerName && !detail->peerName->isEmpty())
                group.peerName = detail->peerName;
            // A finished or paused transfer may still carry its last reported speed, which must
            // not add to the current total.
            if (detail && task.isActive())
                group.speedBytesPerSecond += detail->speedBytesPerSecond;
        }
        if (isKbRelatedCategory(task.category)) {
            // Tasks whose parent is not in the map still meet in one group: two files naming the
            // absent parent "r" both get the root "r".
            const QString root = findRootId(task.id, tasks);
            auto found = kbIndex.constFind(root);
            if (found == kbIndex.cend()) {
                found = kbIndex.insert(root, kb.size());
                KBImportGroup group;
                group.rootId = root;
                kb.append(group);
            }
            KBImportGroup& group = kb[*found];
            group.tasks.append(task);
            if (const KnowledgeBaseDetail* detail = task.knowledgeBaseDetail()) {
                if (!group.knowledgeBaseName && detail->knowledgeBaseName)
                    group.knowledgeBaseName = detail->knowledgeBaseName;
                // Chunks are summed over finished tasks too, so an import's total does not shrink
                // as its parts complete.
                group.totalChunks += detail->totalChunkCount;
                group.embeddedChunks += detail->embeddedCount;
            }
        }
    }
    for (LanTransferGroup& group : lan)
        countGroupTasks(group);
    // Needs the counts filled in just above, and leaves the positions in `lanIndex` outdated.
    // Groups with equally many active tasks keep their order of first appearance.
    std::stable_sort(lan.begin(), lan.end(),
                     [](const LanTransferGroup& a, const LanTransferGroup& b) { return a.activeCount > b.activeCount; });
    for (KBImportGroup& group : kb)
        countGroupTasks(group);
    projection.lanGroups = std::move(lan);
    projection.kbGroups = std::move(kb);
    // Counts the whole map, including tasks that belong to no group.
    projection.totalCount = tasks.size();
    return projection;
}

} // namespace tolvane
