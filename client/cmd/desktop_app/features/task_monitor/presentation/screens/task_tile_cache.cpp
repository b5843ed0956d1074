#include "features/task_monitor/presentation/screens/task_tile_cache.h"

#include "features/task_monitor/presentation/screens/unified_task_tile.h"

namespace tolvane {

TaskTileCache::TaskTileCache(ProviderContainer& scope, QWidget* owner) : scope_(scope), parking_(new QWidget(owner))
{
    parking_->hide();
}

void TaskTileCache::beginRebuild()
{
    used_.clear();
    for (UnifiedTaskTile* tile : std::as_const(tiles_))
        tile->setParent(parking_);
}

UnifiedTaskTile* TaskTileCache::tile(const QString& place, const QString& taskId)
{
    const QString key = place + QLatin1Char('|') + taskId;
    used_.insert(key);
    auto found = tiles_.constFind(key);
    if (found != tiles_.cend()) {
        (*found)->show();
        return *found;
    }
    auto* created = new UnifiedTaskTile(scope_, taskId, parking_);
    tiles_.insert(key, created);
    return created;
}

void TaskTileCache::endRebuild()
{
    for (auto it = tiles_.begin(); it != tiles_.end();) {
        if (!used_.contains(it.key())) {
            delete it.value();
            it = tiles_.erase(it);
        } else {
            ++it;
        }
    }
}

} // namespace tolvane
