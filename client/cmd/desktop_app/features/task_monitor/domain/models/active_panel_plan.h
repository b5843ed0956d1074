#pragma once

// What the active tasks panel shows for a selected category: which knowledge-base and LAN groups
// with which of their tasks, the sub-agent card, and the loose processing and waiting sections.
// Group cards hold at most 50 tiles each.
//
//   ActivePanelPlan plan = planActivePanel(activeList, projection.kbGroups, projection.lanGroups, category);
//   if (plan.isEmpty()) showEmptyView();

#include "features/task_monitor/domain/models/task_projections_v2.h"

namespace tolvane {

inline constexpr int kGroupTileWindow = 50;

struct PlannedGroup {
    QList<TaskSnapshotInfo> visible;  // the tasks the card may show
    int shownCount() const { return int(std::min<qsizetype>(visible.size(), kGroupTileWindow)); }
    bool windowed() const { return visible.size() > kGroupTileWindow; }
};

struct PlannedKbGroup : PlannedGroup {
    KBImportGroup group;
};

struct PlannedLanGroup : PlannedGroup {
    LanTransferGroup group;
};

struct PlannedSubAgents {
    bool considered = false;
    QList<TaskSnapshotInfo> all;
    QList<TaskSnapshotInfo> running;
    QList<TaskSnapshotInfo> waiting;
    // The first 50 running, then waiting ones up to 50 tiles in all.
    QList<TaskSnapshotInfo> shownRunning() const;
    QList<TaskSnapshotInfo> shownWaiting() const;
    bool windowed() const { return running.size() + waiting.size() > kGroupTileWindow; }
};

struct ActivePanelPlan {
    QList<PlannedKbGroup> kbGroups;
    QList<PlannedLanGroup> lanGroups;
    PlannedSubAgents subAgents;
    QList<TaskSnapshotInfo> processing;
    QList<TaskSnapshotInfo> waiting;

    bool isEmpty() const;
};

ActivePanelPlan planActivePanel(const QList<TaskSnapshotInfo>& activeList, const QList<KBImportGroup>& kbGroups,
                                const QList<LanTransferGroup>& lanGroups, TaskCategory category);

} // namespace tolvane
