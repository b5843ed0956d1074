#pragma once

// An insertion-ordered map from task id to the task's latest record: the live task map's state
// and the buffer of snapshots waiting for the next publication.
//
//   TaskMap map;
//   map.put(task);            // a known id keeps its place, a new one goes last
//   map.moveToEnd(task);      // removed and inserted again: ordered by latest arrival
//   for (const TaskSnapshotInfo& t : map.values()) ...

#include "features/task_monitor/domain/models/task_models.h"

#include <QHash>
#include <QList>
#include <QString>

namespace tolvane {

class TaskMap {
public:
    int size() const { return int(records_.size()); }
    bool isEmpty() const { return records_.isEmpty(); }
    bool contains(const QString& id) const { return index_.contains(id); }
    const TaskSnapshotInfo* find(const QString& id) const;
    const QList<TaskSnapshotInfo>& values() const { return records_; }

    void put(const TaskSnapshotInfo& task);
    void moveToEnd(const TaskSnapshotInfo& task);
    void remove(const QString& id);
    void clear();

    bool operator==(const TaskMap& other) const { return records_ == other.records_; }

private:
    void reindexFrom(qsizetype position);

    QList<TaskSnapshotInfo> records_;
    QHash<QString, qsizetype> index_;
};

} // namespace tolvane
