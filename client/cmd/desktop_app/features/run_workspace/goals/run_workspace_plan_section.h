#pragma once

// The run's current plan in the run workspace panel: revision and source, the reconciliation and
// the rationale, one row per step, and (for a known run) the revision history and the guidance
// dialog that adds to or corrects the plan. Rebuilt from each plan the panel passes in; the
// panel places it only for a plan with activity.
//
//   panel->addWidget(new RunWorkspacePlanSection(scope, plan));

#include "features/chat/operations/run_plan.h"

#include "core/state/provider_container.h"

#include <QWidget>

class QLabel;
class QToolButton;

namespace tolvane {

class RunWorkspacePlanSection : public QWidget {
    Q_OBJECT
public:
    static constexpr double kIconSize = 18;
    static constexpr int kSpacing = 8;
    static constexpr int kInset = 12;
    static constexpr double kRadius = 12;

    RunWorkspacePlanSection(ProviderContainer& scope, RunPlan plan, QWidget* parent = nullptr);

    bool expanded() const { return expanded_; }
    void setExpanded(bool expanded);

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    QWidget* buildContent();

    ProviderContainer& scope_;
    const RunPlan plan_;
    bool expanded_ = true;
    QWidget* content_ = nullptr;
    QToolButton* toggle_ = nullptr;
};

} // namespace tolvane
