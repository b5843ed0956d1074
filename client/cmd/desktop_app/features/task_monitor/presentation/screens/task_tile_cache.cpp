/*
 * Each pass over the panel's lists runs beginRebuild(), then tile() for every row wanted, then
 * endRebuild(). The set of keys gathered in between decides which kept tiles stay, which are
 * hidden and which are deleted.
 */
#include "features/task_monitor/presentation/screens/task_tile_cache.h"

#include "features/task_monitor/presentation/screens/unified_task_tile.h"
#include "features/task_monitor/state/unified_task_providers.h"

#include "core/state/provider_container.h"

namespace tolvane {

TaskTileCache::TaskTileCache(ProviderContainer& scope, QWidget* owner) : scope_(scope), parking_(new QWidget(owner))
{
    parking_->hide();
}

void TaskTileCache::beginRebuild()
{
    used_.clear();
}

UnifiedTaskTile* TaskTileCache::tile(const QString& place, const QString& taskId)
{
    // The place is part of the key because a widget has one parent: a task shown in two places
    // needs two tiles. Place "kb:root-1" and task "t1" give "kb:root-1|t1".
    const QString key = place + QLatin1Char('|') + taskId;
    used_.insert(key);
    auto found = tiles_.constFind(key);
    if (found != tiles_.cend() && !found->tile.isNull()) {
        found->tile->show();
        return found->tile;
    }
    // Out of sight until its panel places it.
    auto* created = new UnifiedTaskTile(scope_, taskId, parking_);
    tiles_.insert(key, {created, taskId});
    return created;
}

void TaskTileCache::endRebuild()
{
    const UnifiedTaskMapNotifier& map = scope_.read(unifiedTaskMapProvider);
    for (auto it = tiles_.begin(); it != tiles_.end();) {
        if (used_.contains(it.key())) {
            ++it;
        } else if (it->tile && (map.awaitingSnapshot() || map.state().contains(it->taskId))) {
            it->tile->hide();
            ++it;
        } else {
            // An entry whose tile was destroyed elsewhere also ends here; deleting null does
            // nothing, and the entry goes.
            delete it->tile.data();
            it = tiles_.erase(it);
        }
    }
}

} // namespace tolvane
