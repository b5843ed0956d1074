#pragma once

// The run's current plan in the run workspace panel: revision and source, the reconciliation and
// the rationale, one row per step, and (for a known run) the revision history and the guidance
// dialog that adds to or corrects the plan. Made once and set in place to each later plan the
// panel passes in (its steps kept by their ids, whether it is folded kept as the user left it);
// the panel places it only for a plan with activity.
//
//   panel->addWidget(new RunWorkspacePlanSection(scope, plan));
//   section->setPlan(next);

#include "features/chat/operations/run_plan.h"

#include "core/state/provider_container.h"
#include "core/widgets/layout/keyed_widgets.h"

#include <QHash>
#include <QWidget>

class QLabel;
class QToolButton;
class QVBoxLayout;

namespace tolvane {

class RunPlanNodeTile;

class RunWorkspacePlanSection : public QWidget {
    Q_OBJECT
public:
    static constexpr double kIconSize = 18;
    static constexpr int kSpacing = 8;
    static constexpr int kInset = 12;
    static constexpr double kRadius = 12;

    RunWorkspacePlanSection(ProviderContainer& scope, RunPlan plan, QWidget* parent = nullptr);

    void setPlan(RunPlan plan);

    bool expanded() const { return expanded_; }
    void setExpanded(bool expanded);

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    QWidget* buildContent();

    ProviderContainer& scope_;
    RunPlan plan_;
    bool expanded_ = true;
    QWidget* content_ = nullptr;
    QToolButton* toggle_ = nullptr;
    QLabel* revision_ = nullptr;
    QLabel* reconciliation_ = nullptr;
    QLabel* rationale_ = nullptr;
    QVBoxLayout* steps_ = nullptr;
    QWidget* actions_ = nullptr;
    // The steps stand after the reconciliation and the rationale.
    static constexpr int kFirstStep = 2;
    QHash<QString, RunPlanAttempt> latest_;
    KeyedWidgets<RunPlanNode, RunPlanNodeTile> nodes_;
};

} // namespace tolvane
