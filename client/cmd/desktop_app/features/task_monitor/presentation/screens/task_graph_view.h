#pragma once

// The drawn graph of the task graph dialog: layer columns with their node cards, chevrons between
// them, and the two edge lists below.

#include "features/task_monitor/domain/models/task_graph_models.h"

#include <QWidget>

namespace tolvane {

class TaskGraphView : public QWidget {
    Q_OBJECT
public:
    static constexpr int kColumnWidth = 220;
    static constexpr int kEdgeBandHeight = 128;

    explicit TaskGraphView(const TaskGraphInfo& graph, QWidget* parent = nullptr);

    // The layers shown, in order.
    const QList<int>& layers() const { return layers_; }

private:
    QList<int> layers_;
};

} // namespace tolvane
