#pragma once

// The dependency graph of one task tree: a card per task in columns by layer, left to right, and
// below them the execution (dependency) edges and the parent-child edges. Fetched once per (root,
// space) through taskGraphProvider; it only reads.
//
//   showTaskGraphDialog(tile, scope, rootId, task.spaceId);

#include "features/task_monitor/domain/models/task_graph_models.h"

#include "core/state/subscription.h"

#include <QWidget>

namespace tolvane {

class ProviderContainer;
class ResponsiveDialog;
class TaskGraphNotifier;

class TaskGraphDialog : public QWidget {
    Q_OBJECT
public:
    static constexpr double kHeightShare = 0.72;

    TaskGraphDialog(ProviderContainer& scope, TaskGraphQuery query, QWidget* parent = nullptr);

    const TaskGraphQuery& query() const { return query_; }

signals:
    void closeRequested();

private:
    void showState();

    TaskGraphNotifier& graph_;
    TaskGraphQuery query_;
    QWidget* body_ = nullptr;
    Subscription subscription_;
};

// The modal dialog holding a TaskGraphDialog, as wide as dialogs are and 72 % of the window high.
ResponsiveDialog* showTaskGraphDialog(QWidget* parent, ProviderContainer& scope, const QString& rootTaskId,
                                      const QString& spaceId);

} // namespace tolvane
