/*
 * Holds a task graph as plain values: nodes wrap a full task record, and edges refer to tasks by
 * id. Comparison goes through all members down to the task records, and the query type can be
 * ordered as well as compared.
 */
#pragma once

// The dependency graph around one task, in the node agent's order, and the key of a graph query.

#include "features/task_monitor/domain/models/task_models.h"

#include <QList>
#include <QString>
#include <QStringList>

#include <tuple>

namespace tolvane {

struct TaskGraphNodeInfo {
    TaskSnapshotInfo task;
    int layer = 0;
    bool isRoot = false;
    QStringList blockedDependencyIds;
    bool operator==(const TaskGraphNodeInfo&) const = default;
};

struct TaskGraphEdgeInfo {
    QString fromTaskId;
    QString toTaskId;
    TaskGraphEdgeType type = TaskGraphEdgeType::unspecified;
    bool operator==(const TaskGraphEdgeInfo&) const = default;
};

struct TaskGraphInfo {
    QList<TaskGraphNodeInfo> nodes;
    QList<TaskGraphEdgeInfo> edges;
    // Lists compare by position, so the same nodes in another order make a different graph.
    bool operator==(const TaskGraphInfo&) const = default;
};

struct TaskGraphQuery {
    QString rootTaskId;
    QString spaceId;
    bool operator==(const TaskGraphQuery&) const = default;
    // Compares the root id first and the space id only on a tie, using the same two fields as
    // equality, as an ordered map's key needs.
    bool operator<(const TaskGraphQuery& other) const
    {
        return std::tie(rootTaskId, spaceId) < std::tie(other.rootTaskId, other.spaceId);
    }
};

} // namespace tolvane
