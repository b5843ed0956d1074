#pragma once

// The derived views of the live task map that the task monitor and the status bar's ticker read:
// knowledge-base imports grouped under their root task, LAN transfers by direction and peer, and
// counts per category. Equality looks only at what those views show, so a renamed peer or a new
// message text is no change.
//
//   TaskProjectionsV2 projection = buildTaskProjections(map);
//   for (const LanTransferGroup& group : projection.lanGroups) ...

#include "features/task_monitor/domain/models/task_map.h"

#include <QList>
#include <QString>

#include <map>
#include <optional>

namespace tolvane {

// One part of a group's summary line: a count as text and the key of its wording.
struct TaskSummarySegment {
    QString count;
    QString key;
    bool operator==(const TaskSummarySegment&) const = default;
};

struct KBImportGroup {
    QString rootId;
    std::optional<QString> knowledgeBaseName;
    QList<TaskSnapshotInfo> tasks;
    int activeCount = 0;
    int completedCount = 0;
    int failedCount = 0;
    double progress = 0;  // mean of all tasks, percent
    int totalChunks = 0;
    int embeddedChunks = 0;

    // The knowledge base's name when known, else the root id.
    QString title() const { return knowledgeBaseName.value_or(rootId); }
    QList<TaskSummarySegment> summarySegments() const;
    bool operator==(const KBImportGroup& other) const;
};

struct LanTransferGroup {
    QString key;  // "download:<peer>" or "upload:<peer>"
    bool isDownload = true;
    QString peerId;  // "unknown:<task id>" for a transfer without a peer id
    std::optional<QString> peerName;
    QList<TaskSnapshotInfo> tasks;
    double progress = 0;  // mean of all tasks, percent
    qint64 speedBytesPerSecond = 0;  // summed over the active tasks
    int activeCount = 0;
    int completedCount = 0;
    int failedCount = 0;

    QString peerLabel() const { return peerName.value_or(peerId); }
    QList<TaskSummarySegment> summarySegments() const;
    bool operator==(const LanTransferGroup& other) const;
};

struct TaskProjectionsV2 {
    std::map<TaskCategory, int> categoryCounts;
    int totalCount = 0;
    int activeCount = 0;
    QList<LanTransferGroup> lanGroups;  // groups with more active transfers first
    QList<KBImportGroup> kbGroups;      // in order of first appearance

    bool operator==(const TaskProjectionsV2& other) const;
};

TaskProjectionsV2 buildTaskProjections(const TaskMap& tasks);

// Same length, and per position equal id, status, category, progress and the three counts.
bool taskSummariesEqual(const QList<TaskSnapshotInfo>& a, const QList<TaskSnapshotInfo>& b);

} // namespace tolvane
