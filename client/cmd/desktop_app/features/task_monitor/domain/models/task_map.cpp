/*
 * Keeps the records in a list, for order, and their positions in a hash, for lookup by id. Each
 * change must leave `index_` giving the position of every record in `records_`.
 */
#include "features/task_monitor/domain/models/task_map.h"

namespace tolvane {

const TaskSnapshotInfo* TaskMap::find(const QString& id) const
{
    const auto found = index_.constFind(id);
    // The pointer leads into the list, so it must not be kept across a change of the map.
    return found == index_.cend() ? nullptr : &records_.at(*found);
}

void TaskMap::put(const TaskSnapshotInfo& task)
{
    const auto found = index_.constFind(task.id);
    if (found != index_.cend()) {
        records_[*found] = task;
        return;
    }
    index_.insert(task.id, records_.size());
    records_.append(task);
}

void TaskMap::moveToEnd(const TaskSnapshotInfo& task)
{
    remove(task.id);
    put(task);
}

void TaskMap::remove(const QString& id)
{
    const auto found = index_.constFind(id);
    if (found == index_.cend())
        return;
    // Read before the erase, which invalidates the iterator.
    const qsizetype position = *found;
    index_.erase(found);
    records_.removeAt(position);
    // The records behind the gap have moved down by one.
    reindexFrom(position);
}

void TaskMap::clear()
{
    records_.clear();
    index_.clear();
}

void TaskMap::reindexFrom(qsizetype position)
{
    for (qsizetype i = position; i < records_.size(); ++i)
        index_[records_.at(i).id] = i;
}

} // namespace tolvane
