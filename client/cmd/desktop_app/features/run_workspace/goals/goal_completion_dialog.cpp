/*
 * Builds the form in which a user declares a goal done, and turns it into a GoalCompletion. The
 * fields start from what the goal already records; every edit or tick runs render, which enables
 * OK according to the completion rules. Evidence fields and checkboxes sit in two parallel lists
 * in the order of the goal's criteria, and that order ties an entry to its criterion. The static
 * show runs the dialog and captures the completion at the moment of the answer, before the dialog
 * deletes itself.
 */
#include "features/run_workspace/goals/goal_completion_dialog.h"

#include "features/run_workspace/goals/goal_labels.h"

#include "features/run_workspace/goals/goals_look.h"

#include "core/debug/mcp_debug_keys.h"
#include "core/i18n/tr_literal.h"
#include "core/widgets/layout/box_layout.h"
#include "core/widgets/dialogs/app_dialog.h"
#include "core/widgets/dialogs/dialog_parts.h"
#include "core/widgets/dialogs/self_deleting_dialog.h"
#include "core/widgets/text/themed_text.h"

#include <QCheckBox>
#include <QFrame>
#include <QLabel>
#include <QPlainTextEdit>
#include <QPointer>
#include <QPushButton>
#include <QVBoxLayout>

namespace tolvane {

namespace {

constexpr int kCardPadding = 12;

} // namespace

// Static because the frame is needed before any part of the dialog exists: its settings go to the
// base class constructor.
GoalCompletionDialog::Frame GoalCompletionDialog::buildFrame()
{
    return goalDialogFrame(t("llm.goal.complete"), t("common.ok", "确定"), QStringLiteral("llm_goal_complete"));
}

// Delegates so that one frame supplies both the base class settings and the OK button; building it
// twice would give two unrelated sets.
GoalCompletionDialog::GoalCompletionDialog(QWidget* parent, GoalRuntime goal)
    : GoalCompletionDialog(parent, std::move(goal), buildFrame())
{
}

GoalCompletionDialog::GoalCompletionDialog(QWidget* parent, GoalRuntime goal, Frame frame)
    : ResponsiveDialog(parent, frame.settings)
    , goal_(std::move(goal))
    , ok_(frame.ok)
{
    setObjectName(QStringLiteral("llm_goal_completion_dialog"));
    // The content reads goal_, which the initialiser list has already filled from the moved
    // argument.
    frame.host->layout()->addWidget(goalDialogScroll(buildContent(), parentWidget(), kHeightFactor));
    connectGoalDialogCancel(this, frame);
    // Validity is tested again on the click, so accepting does not depend on the button's enabled
    // state alone.
    connect(ok_, &QPushButton::clicked, this, [this] {
        if (isValid())
            finishWith(true);
    });
    // Sets OK for the prefilled form: a goal with a recorded summary and no criteria can be
    // confirmed at once.
    render();
}

QWidget* GoalCompletionDialog::buildContent()
{
    auto* form = new QWidget;
    auto* column = columnLayout(form, {0, 0, 0, 0}, kSpacing);
    column->addWidget(themedLabel(t("llm.goal.outcome_evidence"), styleLook(&TextTheme::labelLarge, onSurfaceVariant())));
    summary_ = goalMultiLineEdit(QStringLiteral("llm_goal_outcome_summary"), goal_.progressSummary, kSummaryMinLines,
        kSummaryMaxLines);
    // Connected after the initial text is in place, so filling the field does not run render while
    // the form is half built.
    connect(summary_, &QPlainTextEdit::textChanged, this, [this] { render(); });
    column->addWidget(summary_);
    for (const GoalRuntimeCriterion& criterion : goal_.criteria)
        column->addWidget(criterionCard(criterion));
    column->addStretch(1);
    return form;
}

// Builds one criterion's card and registers its two inputs. System verification locks the evidence
// text, but the checkbox still has to be ticked.
QWidget* GoalCompletionDialog::criterionCard(const GoalRuntimeCriterion& criterion)
{
    const bool systemVerified = isSystemVerified(criterion);
    auto* card = new QFrame;
    card->setObjectName(MCPDebugKeys::llmGoalCriterion(criterion.criterionId));
    card->setProperty("role", QStringLiteral("card"));
    auto* column = columnLayout(card, {kCardPadding, kCardPadding, kCardPadding, kCardPadding}, kSpacing / 2);
    QLabel* description = themedLabel(criterion.description, styleLook(&TextTheme::titleSmall, onSurface()));
    description->setWordWrap(true);
    column->addWidget(description);
    column->addWidget(themedLabel(systemVerified ? t("llm.goal.verification.system", "系统验证")
                                                 : t("llm.goal.verification.user", "用户确认"),
        styleLook(&TextTheme::bodySmall, onSurfaceVariant())));
    column->addWidget(themedLabel(t("llm.goal.criterion_evidence", "该验收项的独立证据"),
        styleLook(&TextTheme::labelMedium, onSurfaceVariant())));
    QPlainTextEdit* evidence = goalMultiLineEdit(MCPDebugKeys::llmGoalCriterionEvidence(criterion.criterionId),
        criterion.evidenceSummary, kEvidenceMinLines, kEvidenceMaxLines);
    evidence->setReadOnly(systemVerified);
    connect(evidence, &QPlainTextEdit::textChanged, this, [this] { render(); });
    column->addWidget(evidence);
    auto* confirm = new QCheckBox(t("llm.goal.confirm_criterion", "确认此验收项及其验证来源"));
    confirm->setObjectName(MCPDebugKeys::llmGoalCriterionConfirm(criterion.criterionId));
    connect(confirm, &QCheckBox::toggled, this, [this] { render(); });
    column->addWidget(confirm);
    // Both lists must grow together, once per card and in criteria order. inputs() reads them by a
    // shared index, and buildGoalCompletion matches that index against goal_.criteria.
    evidence_.push_back(evidence);
    confirmations_.push_back(confirm);
    return card;
}

// Returns the text as typed; trimming is left to the completion rules.
std::vector<GoalCriterionInput> GoalCompletionDialog::inputs() const
{
    std::vector<GoalCriterionInput> entered;
    for (std::size_t i = 0; i < evidence_.size(); ++i)
        entered.push_back({evidence_[i]->toPlainText(), confirmations_[i]->isChecked()});
    return entered;
}

bool GoalCompletionDialog::isValid() const
{
    return goalCompletionValid(summary_->toPlainText(), inputs());
}

// Does not check validity itself, so callers should ask isValid first, as show does.
GoalCompletion GoalCompletionDialog::completion() const
{
    return buildGoalCompletion(goal_, summary_->toPlainText(), inputs());
}

void GoalCompletionDialog::render()
{
    ok_->setEnabled(isValid());
}

// The local result outlives the handler that writes to it, because this coroutine's frame stays
// alive across the await.
QCoro::Task<std::optional<GoalCompletion>> GoalCompletionDialog::show(QWidget* parent, GoalRuntime goal)
{
    QPointer<GoalCompletionDialog> dialog = new GoalCompletionDialog(parent, std::move(goal));
    std::optional<GoalCompletion> result;
    // Connected before the dialog is shown so that no answer is missed. The fields are read here
    // because the dialog may be gone once the await returns.
    connect(dialog, &ResponsiveDialog::answered, dialog, [&result, dialog](std::optional<bool> answer) {
        // A dismissal without an answer compares unequal to true, just like an explicit false, and
        // leaves the result empty.
        if (answer == true && dialog->isValid())
            result = dialog->completion();
    });
    QCoro::Task<std::optional<bool>> answered = showSelfDeletingDialog(dialog);
    co_await answered;
    co_return result;
}

QCoro::Task<std::optional<GoalCompletion>> showGoalCompletionDialog(QWidget* parent, ProviderContainer&, GoalRuntime goal)
{
    QCoro::Task<std::optional<GoalCompletion>> shown = GoalCompletionDialog::show(parent, std::move(goal));
    std::optional<GoalCompletion> result = co_await shown;
    co_return result;
}

} // namespace tolvane
