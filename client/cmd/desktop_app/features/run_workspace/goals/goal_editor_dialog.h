#pragma once

// Creates or changes a goal's definition: objective, criteria, priority, constraints, permission
// profile, deadline, budget and (when editing) unattended continuation. It answers a
// GoalEditorResult, or none when dismissed; the caller sends it.
//
// The update request cannot clear a deadline (the goal keeps its own when none is sent), so an
// existing goal's deadline can be changed here but not removed.
//
//   std::optional<GoalEditorResult> result = co_await showGoalEditorDialog(window, scope, goal);

#include "features/run_workspace/goals/goal_dialog_frame.h"
#include "features/run_workspace/goals/goal_editor_result.h"

#include "core/state/provider_container.h"
#include "core/widgets/dialogs/responsive_dialog.h"

#include <QCoro/QCoroTask>
#include <QPointer>

#include <optional>

class QCheckBox;
class QComboBox;
class QLabel;
class QLineEdit;
class QPlainTextEdit;
class QPushButton;
class QToolButton;

namespace tolvane {

class GoalEditorDialog : public ResponsiveDialog {
    Q_OBJECT
public:
    static constexpr int kSpacing = 12;
    static constexpr double kHeightFactor = 0.7;
    static constexpr int kCriteriaMinLines = 2;
    static constexpr int kCriteriaMaxLines = 5;
    static constexpr int kConstraintsMinLines = 2;
    static constexpr int kConstraintsMaxLines = 4;

    GoalEditorDialog(QWidget* parent, ProviderContainer& scope, std::optional<GoalRuntime> goal);

    static QCoro::Task<std::optional<GoalEditorResult>> show(QWidget* parent, ProviderContainer& scope,
        std::optional<GoalRuntime> goal);

    // The result as the form stands; what OK closes with.
    GoalEditorResult result() const;
    const std::optional<QDateTime>& deadline() const { return deadline_; }

private:
    using Frame = GoalDialogFrame;
    static Frame buildFrame(bool editing);
    GoalEditorDialog(QWidget* parent, ProviderContainer& scope, std::optional<GoalRuntime> goal, Frame frame);

    using Self = QPointer<GoalEditorDialog>;
    static QCoro::Task<void> selectDeadline(Self self);

    QWidget* buildContent();
    void render();
    void submit();

    ProviderContainer& scope_;
    const std::optional<GoalRuntime> goal_;
    GoalRuntimePriority priority_;
    GoalRuntimeConstraintKind constraintKind_;
    GoalPermissionProfileKind permissionKind_;
    std::optional<QDateTime> deadline_;
    std::optional<GoalEditorResult> result_;
    bool picking_ = false;

    QLineEdit* objective_ = nullptr;
    QPlainTextEdit* criteria_ = nullptr;
    QComboBox* priorityBox_ = nullptr;
    QComboBox* constraintKindBox_ = nullptr;
    QPlainTextEdit* constraints_ = nullptr;
    QCheckBox* mandatory_ = nullptr;
    QComboBox* permissionBox_ = nullptr;
    QLabel* deadlineText_ = nullptr;
    QToolButton* clearDeadline_ = nullptr;
    QLineEdit* maxTokens_ = nullptr;
    QLineEdit* maxCredits_ = nullptr;
    QLineEdit* maxDuration_ = nullptr;
    QLineEdit* maxRuns_ = nullptr;
    QLineEdit* maxNoProgress_ = nullptr;
    QCheckBox* unattended_ = nullptr;
    QPushButton* ok_ = nullptr;
};

QCoro::Task<std::optional<GoalEditorResult>> showGoalEditorDialog(QWidget* parent, ProviderContainer& scope,
    std::optional<GoalRuntime> goal = std::nullopt);

} // namespace tolvane
