#pragma once

// The tiles of a panel by place and task id, kept across rebuilds of the panel so a tile keeps its
// busy flag and animation while the list around it changes. Tiles not asked for in a rebuild go.
//
//   cache.beginRebuild();          // every tile parked, none deleted yet
//   layout->addWidget(cache.tile("kb:root-1", task.id));
//   cache.endRebuild();            // tiles not asked for are deleted

#include <QHash>
#include <QSet>
#include <QString>
#include <QWidget>

namespace tolvane {

class ProviderContainer;
class UnifiedTaskTile;

class TaskTileCache {
public:
    TaskTileCache(ProviderContainer& scope, QWidget* owner);

    void beginRebuild();
    UnifiedTaskTile* tile(const QString& place, const QString& taskId);
    void endRebuild();
    int size() const { return int(tiles_.size()); }

private:
    ProviderContainer& scope_;
    QWidget* parking_;
    QHash<QString, UnifiedTaskTile*> tiles_;
    QSet<QString> used_;
};

} // namespace tolvane
