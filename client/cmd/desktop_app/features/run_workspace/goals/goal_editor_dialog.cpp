/*
 * Builds the goal form, keeps the user's choices while it is open and turns them into one result
 * when OK is pressed. Drop-down choices and the deadline live in members that their handlers
 * update, while text fields and check boxes are read only when the result is made. render() brings
 * the OK button and the deadline row in line with that state and has to run after each change to
 * the objective or the deadline. submit() stores the result before finishing the dialog, and
 * show() copies it out while the answer is signalled.
 */
#include "features/run_workspace/goals/goal_editor_dialog.h"

#include "features/run_workspace/goals/goal_deadline_picker.h"
#include "features/run_workspace/goals/goal_editor_rules.h"
#include "features/run_workspace/goals/goal_labels.h"

#include "features/run_workspace/goals/goals_look.h"

#include "core/async/guarded_launch.h"
#include "core/i18n/tr_literal.h"
#include "core/widgets/input/app_buttons.h"
#include "core/widgets/layout/box_layout.h"
#include "core/widgets/dialogs/app_dialog.h"
#include "core/widgets/dialogs/dialog_parts.h"
#include "core/widgets/dialogs/self_deleting_dialog.h"
#include "core/widgets/text/themed_text.h"
#include "core/widgets/input/themed_text_field.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDateTime>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QLocale>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRegularExpressionValidator>
#include <QTimer>
#include <QToolButton>
#include <QVBoxLayout>

namespace tolvane {

namespace {

const GoalRuntimePriority kPriorities[] = {GoalRuntimePriority::low, GoalRuntimePriority::normal,
    GoalRuntimePriority::high, GoalRuntimePriority::critical};
const GoalRuntimeConstraintKind kConstraintKinds[] = {GoalRuntimeConstraintKind::quality,
    GoalRuntimeConstraintKind::privacy, GoalRuntimeConstraintKind::cost, GoalRuntimeConstraintKind::time,
    GoalRuntimeConstraintKind::dataLocation, GoalRuntimeConstraintKind::output,
    GoalRuntimeConstraintKind::allowedSource, GoalRuntimeConstraintKind::forbiddenAction};
const GoalPermissionProfileKind kPermissionKinds[] = {GoalPermissionProfileKind::restricted,
    GoalPermissionProfileKind::standard, GoalPermissionProfileKind::autonomous};

QLabel* caption(const QString& words)
{
    return themedLabel(words, styleLook(&TextTheme::labelLarge, onSurfaceVariant()));
}

// A drop-down of enumeration values; a value not among them shows no entry.
template <class Enum, std::size_t N>
QComboBox* enumBox(const QString& key, const Enum (&values)[N], Enum current, QString (*label)(Enum))
{
    // Each entry carries its enumeration value as item data, so handlers read the value back from
    // the data and the order of the array is free to differ from the enumeration's.
    auto* box = new QComboBox;
    box->setObjectName(key);
    for (Enum value : values)
        box->addItem(label(value), int(value));
    // findData gives -1 for a value that is not listed, and index -1 leaves the box without a
    // current entry.
    box->setCurrentIndex(box->findData(int(current)));
    applyInputLook(box);
    return box;
}

QString numberText(std::int64_t value)
{
    return QString::number(value);
}

// Works for criteria and constraints alike, as both have a description. Items "a" and "b" become
// two lines, and an empty list becomes an empty text.
QString joinedDescriptions(const auto& items)
{
    QStringList lines;
    for (const auto& item : items)
        lines.append(item.description);
    return lines.join(QLatin1Char('\n'));
}

} // namespace

GoalEditorDialog::Frame GoalEditorDialog::buildFrame(bool editing)
{
    return goalDialogFrame(editing ? t("llm.goal.edit") : t("llm.goal.create"), t("common.ok", "确定"),
        QStringLiteral("llm_goal_editor"));
}

// The frame has to be built before the base class, whose constructor takes its settings, and its
// buttons are needed again afterwards. Delegating keeps the one frame alive as a parameter through
// both steps.
GoalEditorDialog::GoalEditorDialog(QWidget* parent, ProviderContainer& scope, std::optional<GoalRuntime> goal)
    : GoalEditorDialog(parent, scope, goal, buildFrame(goal.has_value()))
{
}

// The initialisers after goal_ read the member, not the parameter, which has been moved from by
// then. This relies on goal_ being declared before those members in the class, since members are
// initialised in declaration order. The form has a single constraint kind, so a goal whose
// constraints are cost and then privacy opens on cost.
GoalEditorDialog::GoalEditorDialog(QWidget* parent, ProviderContainer& scope, std::optional<GoalRuntime> goal,
    Frame frame)
    : ResponsiveDialog(parent, frame.settings)
    , scope_(scope)
    , goal_(std::move(goal))
    , priority_(goal_ ? goal_->priority : GoalRuntimePriority::normal)
    , constraintKind_(goal_ && !goal_->constraints.empty() ? goal_->constraints.front().kind
                                                           : GoalRuntimeConstraintKind::quality)
    , permissionKind_(goal_ ? goal_->permissionProfile.kind : GoalPermissionProfileKind::standard)
    , deadline_(goal_ ? goal_->deadlineAt : std::nullopt)
    , ok_(frame.ok)
{
    setObjectName(QStringLiteral("llm_goal_editor_dialog"));
    frame.host->layout()->addWidget(goalDialogScroll(buildContent(), parentWidget(), kHeightFactor));
    connectGoalDialogCancel(this, frame);
    connect(ok_, &QPushButton::clicked, this, [this] { submit(); });
    // Needs the widgets that buildContent() creates, so it cannot run any earlier.
    render();
    // Focus is set from the event loop, after the constructor has returned. With the field as
    // context, the call is dropped if the field is destroyed first.
    QTimer::singleShot(0, objective_, [edit = objective_] { edit->setFocus(); });
}

QWidget* GoalEditorDialog::buildContent()
{
    auto* form = new QWidget;
    auto* column = columnLayout(form, {0, 0, 0, 0}, kSpacing);

    auto* objective = new ThemedTextField(t("llm.goal.objective"), QStringLiteral("llm_goal_objective"));
    objective_ = objective->lineEdit();
    // The text is set before textChanged is connected. In the other order an existing goal's
    // objective would call render() here, while deadlineText_ and clearDeadline_ are still null.
    objective_->setText(goal_ ? goal_->objective : QString());
    connect(objective_, &QLineEdit::textChanged, this, [this] { render(); });
    column->addWidget(objective);

    column->addWidget(caption(t("llm.goal.criteria")));
    criteria_ = goalMultiLineEdit(QStringLiteral("llm_goal_criteria"), goal_ ? joinedDescriptions(goal_->criteria) : QString(),
        kCriteriaMinLines, kCriteriaMaxLines);
    column->addWidget(criteria_);
    column->addWidget(themedLabel(t("llm.goal.criteria_hint", "每行一项；新项目默认由用户验收"),
        styleLook(&TextTheme::bodySmall, onSurfaceVariant())));

    column->addWidget(caption(t("llm.goal.priority", "优先级")));
    priorityBox_ = enumBox(QStringLiteral("llm_goal_priority"), kPriorities, priority_, goalPriorityLabel);
    // activated is sent for a choice by the user, not for setCurrentIndex. A goal whose priority
    // is not listed therefore keeps it in priority_ until the user picks another. The same holds
    // for the constraint kind and the permission profile below.
    connect(priorityBox_, &QComboBox::activated, this, [this](int index) {
        priority_ = index < 0 ? GoalRuntimePriority::normal
                              : static_cast<GoalRuntimePriority>(priorityBox_->itemData(index).toInt());
    });
    column->addWidget(priorityBox_);

    column->addWidget(caption(t("llm.goal.constraint_kind", "约束类型")));
    constraintKindBox_ = enumBox(QStringLiteral("llm_goal_constraint_kind"), kConstraintKinds, constraintKind_,
        goalConstraintKindLabel);
    connect(constraintKindBox_, &QComboBox::activated, this, [this](int index) {
        constraintKind_ = index < 0 ? GoalRuntimeConstraintKind::quality
                                    : static_cast<GoalRuntimeConstraintKind>(constraintKindBox_->itemData(index).toInt());
    });
    column->addWidget(constraintKindBox_);

    column->addWidget(caption(t("llm.goal.constraints", "约束（每行一项）")));
    constraints_ = goalMultiLineEdit(QStringLiteral("llm_goal_constraints"),
        goal_ ? joinedDescriptions(goal_->constraints) : QString(), kConstraintsMinLines, kConstraintsMaxLines);
    column->addWidget(constraints_);

    mandatory_ = new QCheckBox(t("llm.goal.constraints_mandatory", "约束必须满足"));
    mandatory_->setObjectName(QStringLiteral("llm_goal_constraints_mandatory"));
    // One box stands for all constraints. It starts checked for a new goal, and for an existing
    // one if at least one constraint is mandatory: false and true give checked, while a goal
    // without constraints gives unchecked.
    bool mandatory = !goal_;
    if (goal_) {
        for (const GoalRuntimeConstraint& constraint : goal_->constraints)
            mandatory = mandatory || constraint.mandatory;
    }
    mandatory_->setChecked(mandatory);
    column->addWidget(mandatory_);

    column->addWidget(caption(t("llm.goal.permission_profile", "权限配置")));
    permissionBox_ = enumBox(QStringLiteral("llm_goal_permission_profile"), kPermissionKinds, permissionKind_,
        goalPermissionLabel);
    connect(permissionBox_, &QComboBox::activated, this, [this](int index) {
        permissionKind_ = index < 0 ? GoalPermissionProfileKind::standard
                                    : static_cast<GoalPermissionProfileKind>(permissionBox_->itemData(index).toInt());
    });
    column->addWidget(permissionBox_);

    auto* deadlineRow = new QHBoxLayout;
    auto* deadlineTexts = columnLayout(2);
    deadlineTexts->addWidget(themedLabel(t("llm.goal.deadline", "截止时间"), styleLook(&TextTheme::bodyLarge, onSurface())));
    deadlineText_ = themedLabel(QString(), styleLook(&TextTheme::bodyMedium, onSurfaceVariant()),
        QStringLiteral("llm_goal_deadline_value"));
    deadlineTexts->addWidget(deadlineText_);
    deadlineRow->addLayout(deadlineTexts, 1);
    clearDeadline_ = appIconButton(IconButtonVariant::standard, QStringLiteral("clear"), t("common.clear", "清除"),
        QStringLiteral("llm_goal_deadline_clear"));
    connect(clearDeadline_, &QToolButton::clicked, this, [this] {
        deadline_.reset();
        render();
    });
    deadlineRow->addWidget(clearDeadline_);
    auto* select = appIconButton(IconButtonVariant::standard, QStringLiteral("calendar_today"),
        t("common.select", "选择"), QStringLiteral("llm_goal_deadline_select"));
    // The coroutine gets a guarded pointer, not this, because the dialog may be destroyed while
    // the picker is open.
    connect(select, &QToolButton::clicked, this, [this] { launchGuarded(selectDeadline(Self(this))); });
    deadlineRow->addWidget(select);
    column->addLayout(deadlineRow);

    const auto budgetField = [&](const char* labelKey, const char* fallback, const char* key, std::int64_t value) {
        auto* field = new ThemedTextField(t(labelKey, fallback), QString::fromLatin1(key));
        // The pattern lets the user type digits only, so no sign or decimal point, but it also
        // accepts an empty field. result() hands the texts on as they stand, so editedBudget has
        // to cope with an empty one.
        field->lineEdit()->setValidator(new QRegularExpressionValidator(QRegularExpression(QStringLiteral("[0-9]*")), field));
        field->lineEdit()->setText(numberText(value));
        column->addWidget(field);
        return field->lineEdit();
    };
    // A new goal starts from the default-constructed budget, so the form shows that type's own
    // defaults.
    const GoalRuntimeBudget budget = goal_ ? goal_->budget : GoalRuntimeBudget{};
    maxTokens_ = budgetField("llm.goal.max_tokens", "最大 Tokens（0 表示不限）", "llm_goal_max_tokens", budget.maxTokens);
    maxCredits_ = budgetField("llm.goal.max_credits", "最大积分（0 表示不限）", "llm_goal_max_credits", budget.maxCredits);
    maxDuration_ = budgetField("llm.goal.max_duration_seconds", "最长执行秒数（0 表示不限）", "llm_goal_max_duration",
        budget.maxDurationSeconds);
    maxRuns_ = budgetField("llm.goal.max_runs", nullptr, "llm_goal_max_runs", budget.maxRuns);
    maxNoProgress_ = budgetField("llm.goal.max_no_progress_runs", "最大连续无进展轮数（0 表示不限）", "llm_goal_max_no_progress",
        budget.maxConsecutiveNoProgressRuns);

    // For a new goal the check box is not created and unattended_ stays null, which result() must
    // allow for.
    if (goal_) {
        unattended_ = new QCheckBox(t("llm.goal.unattended"));
        unattended_->setObjectName(QStringLiteral("llm_goal_unattended"));
        unattended_->setChecked(goal_->unattendedContinuationEnabled);
        column->addWidget(unattended_);
        column->addWidget(themedLabel(t("llm.goal.unattended_hint"), styleLook(&TextTheme::bodySmall, onSurfaceVariant())));
    }
    column->addStretch(1);
    return form;
}

void GoalEditorDialog::render()
{
    // An objective of spaces alone counts as empty and keeps OK disabled.
    ok_->setEnabled(!objective_->text().trimmed().isEmpty());
    // The deadline is held in UTC but shown as a local day: 22:00 UTC on 1 May reads as 2 May at
    // UTC+8.
    deadlineText_->setText(deadline_ ? mediumDateText(deadline_->toLocalTime().date(), QLocale())
                                     : t("common.not_set", "未设置"));
    // An existing goal's deadline cannot be cleared by an update; only a deadline set in this
    // dialog on a goal that had none may be taken back.
    const bool hadDeadline = goal_ && goal_->deadlineAt.has_value();
    clearDeadline_->setVisible(deadline_.has_value() && !hadDeadline);
}

// Static, with the dialog passed as a guarded pointer, so that the code after the wait can find
// out whether the dialog still exists before touching a member.
QCoro::Task<void> GoalEditorDialog::selectDeadline(Self self)
{
    // picking_ stays set while a picker is open, so a second click on the select button does not
    // open another.
    if (!self || self->picking_)
        co_return;
    self->picking_ = true;
    const DeadlinePickerRange range = deadlinePickerRange(self->deadline_, QDateTime::currentDateTimeUtc());
    GoalDeadlinePicker picker = self->scope_.read(goalDeadlinePickerProvider);
    QCoro::Task<std::optional<QDate>> picking = picker(self, range);
    const std::optional<QDate> day = co_await picking;
    // The wait can outlast the dialog. One that was destroyed or is no longer visible gets no new
    // deadline.
    if (!self || !self->isVisible())
        co_return;
    self->picking_ = false;
    // Dismissing the picker leaves the earlier deadline as it was.
    if (!day)
        co_return;
    self->deadline_ = deadlineOfDay(*day);
    self->render();
}

// Can be called at any time while the form exists, since it changes nothing and does not check the
// objective; submit() is what refuses an empty one.
GoalEditorResult GoalEditorDialog::result() const
{
    GoalEditorResult result;
    result.objective = objective_->text().trimmed();
    // The edited lines go together with the goal's existing criteria, or with null when there is
    // no goal. The constraints below follow the same pattern.
    result.criteria = editedCriteria(editorLines(criteria_->toPlainText()), goal_ ? &goal_->criteria : nullptr);
    result.budget = editedBudget(maxTokens_->text(), maxCredits_->text(), maxDuration_->text(), maxRuns_->text(),
        maxNoProgress_->text());
    result.unattendedContinuationEnabled = unattended_ ? unattended_->isChecked() : false;
    result.priority = priority_;
    result.constraints = editedConstraints(editorLines(constraints_->toPlainText()),
        goal_ ? &goal_->constraints : nullptr, constraintKind_, mandatory_->isChecked());
    result.deadline = deadline_;
    result.permissionProfile.kind = permissionKind_;
    // The form edits only the kind, so the goal's profile id is carried over unchanged, even when
    // another kind was chosen. A new goal gets an empty id.
    result.permissionProfile.profileId = goal_ ? goal_->permissionProfile.profileId : QString();
    return result;
}

void GoalEditorDialog::submit()
{
    // render() already disables OK for such a text; the check here holds the rule that a submitted
    // objective is not empty, however submit() is reached.
    if (objective_->text().trimmed().isEmpty())
        return;
    // Stored before finishing, because the handler in show() reads result_ when the answer is
    // signalled.
    result_ = result();
    finishWith(true);
}

QCoro::Task<std::optional<GoalEditorResult>> GoalEditorDialog::show(QWidget* parent, ProviderContainer& scope,
    std::optional<GoalRuntime> goal)
{
    QPointer<GoalEditorDialog> dialog = new GoalEditorDialog(parent, scope, std::move(goal));
    std::optional<GoalEditorResult> result;
    // The handler copies the result into this coroutine's own variable while the dialog still
    // exists. After the wait only that variable is used, as the dialog deletes itself. An answer
    // of false or none leaves it empty.
    connect(dialog, &ResponsiveDialog::answered, dialog, [&result, dialog](std::optional<bool> answer) {
        if (answer == true)
            result = dialog->result_;
    });
    QCoro::Task<std::optional<bool>> answered = showSelfDeletingDialog(dialog);
    co_await answered;
    co_return result;
}

QCoro::Task<std::optional<GoalEditorResult>> showGoalEditorDialog(QWidget* parent, ProviderContainer& scope,
    std::optional<GoalRuntime> goal)
{
    QCoro::Task<std::optional<GoalEditorResult>> shown = GoalEditorDialog::show(parent, scope, std::move(goal));
    std::optional<GoalEditorResult> result = co_await shown;
    co_return result;
}

} // namespace tolvane
