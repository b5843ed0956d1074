#pragma once

// One step of the plan card: the shown status's icon, the node's title, what is known of it
// (summary, assignee, latest result) and the shown status's name.
//
//   column->addWidget(new RunPlanNodeTile(node, attemptOf(latest, node.nodeId)));
//   tile->setNode(next, attemptOf(latest, next.nodeId));   // the same step, a later state of it

#include "features/chat/operations/run_plan.h"

#include <QWidget>

#include <optional>

class QLabel;

namespace tolvane {

class RunPlanNodeTile : public QWidget {
    Q_OBJECT
public:
    static constexpr double kIconSize = 18;
    static constexpr int kGap = 10;

    RunPlanNodeTile(const RunPlanNode& node, const std::optional<RunPlanAttempt>& attempt, QWidget* parent = nullptr);
    void setNode(const RunPlanNode& node, const std::optional<RunPlanAttempt>& attempt);

    RunPlanNodeStatus shownStatus() const { return shown_; }
    QString subtitle() const;
    QString statusText() const;

private:
    RunPlanNodeStatus shown_;
    QLabel* icon_ = nullptr;
    QLabel* title_ = nullptr;
    QLabel* subtitle_ = nullptr;
    QLabel* status_ = nullptr;
};

} // namespace tolvane
