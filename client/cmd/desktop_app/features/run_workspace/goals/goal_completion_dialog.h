#pragma once

// Collects the outcome of a goal the user declares done: a summary, and for every criterion an
// explicit confirmation with its evidence. OK stays disabled until all of it is there. It answers
// the GoalCompletion, or none when dismissed.
//
//   std::optional<GoalCompletion> done = co_await showGoalCompletionDialog(window, scope, goal);

#include "features/run_workspace/goals/goal_dialog_frame.h"
#include "features/run_workspace/goals/goal_completion_rules.h"

#include "core/state/provider_container.h"
#include "core/widgets/dialogs/responsive_dialog.h"

#include <QCoro/QCoroTask>

#include <optional>
#include <vector>

class QCheckBox;
class QPlainTextEdit;
class QPushButton;

namespace tolvane {

class GoalCompletionDialog : public ResponsiveDialog {
    Q_OBJECT
public:
    static constexpr int kSpacing = 12;
    static constexpr double kHeightFactor = 0.7;
    static constexpr int kSummaryMinLines = 2;
    static constexpr int kSummaryMaxLines = 4;
    static constexpr int kEvidenceMinLines = 1;
    static constexpr int kEvidenceMaxLines = 3;

    GoalCompletionDialog(QWidget* parent, GoalRuntime goal);

    static QCoro::Task<std::optional<GoalCompletion>> show(QWidget* parent, GoalRuntime goal);

    bool isValid() const;
    GoalCompletion completion() const;

private:
    using Frame = GoalDialogFrame;
    static Frame buildFrame();
    GoalCompletionDialog(QWidget* parent, GoalRuntime goal, Frame frame);

    QWidget* buildContent();
    QWidget* criterionCard(const GoalRuntimeCriterion& criterion);
    std::vector<GoalCriterionInput> inputs() const;
    void render();

    const GoalRuntime goal_;
    QPlainTextEdit* summary_ = nullptr;
    std::vector<QPlainTextEdit*> evidence_;
    std::vector<QCheckBox*> confirmations_;
    QPushButton* ok_ = nullptr;
};

QCoro::Task<std::optional<GoalCompletion>> showGoalCompletionDialog(QWidget* parent, ProviderContainer& scope,
    GoalRuntime goal);

} // namespace tolvane
