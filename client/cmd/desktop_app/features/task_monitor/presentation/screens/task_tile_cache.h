#pragma once

// The tiles of a panel by place and task id, kept across changes of the panel's lists so a tile
// keeps its busy flag and animation, and its place, while the list around it changes. A tile not
// asked for in a pass is hidden while its task is still in the task map (a category chosen, a
// group folded away) or may come back to it (a refresh under way), and goes once the task has left it.
//
//   cache.beginRebuild();          // nothing moved or deleted yet
//   placeInOrder(layout, {cache.tile("kb:root-1", task.id)});
//   cache.endRebuild();            // tiles not asked for hidden, those of tasks gone deleted

#include <QHash>
#include <QPointer>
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
    struct Kept {
        QPointer<UnifiedTaskTile> tile;
        QString taskId;
    };
    QHash<QString, Kept> tiles_;
    QSet<QString> used_;
};

} // namespace tolvane
