/*
 * Shows the project's goals in the composer and starts the goal flows. Provider and theme changes
 * all lead to render, which redraws everything from the current provider state. User input goes
 * the other way: choosing a goal writes only the selected id, while the create button and the menu
 * entries launch coroutines from goal_actions. The menu is not part of render; it is filled each
 * time it is about to open.
 */
#include "features/run_workspace/goals/goal_composer_control.h"

#include "features/run_workspace/goals/goal_labels.h"

#include "features/chat/state/active_execution_run.h"
#include "features/run_workspace/state/goal_selection.h"

#include "features/run_workspace/goals/goals_look.h"

#include "core/async/guarded_launch.h"
#include "core/i18n/tr_literal.h"
#include "core/services/public_error_message.h"
#include "core/theme/app_icons.h"
#include "core/widgets/input/app_buttons.h"
#include "core/widgets/layout/box_layout.h"
#include "core/widgets/theme/theme_context.h"
#include "core/widgets/theme/theme_watch.h"

#include <QComboBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QMenu>
#include <QPointer>
#include <QProgressBar>
#include <QToolButton>

#include <algorithm>

namespace tolvane {

namespace {

constexpr int kProgressHeight = 4;

QString actionKey(GoalAction action)
{
    switch (action) {
    case GoalAction::edit: return QStringLiteral("llm_goal_action_edit");
    case GoalAction::pause: return QStringLiteral("llm_goal_action_pause");
    case GoalAction::resume: return QStringLiteral("llm_goal_action_resume");
    case GoalAction::complete: return QStringLiteral("llm_goal_action_complete");
    case GoalAction::cancel: return QStringLiteral("llm_goal_action_cancel");
    // Leaves the switch for the final return, which also gives the function a value on every path.
    case GoalAction::clearSelection: break;
    }
    return QStringLiteral("llm_goal_action_clear_selection");
}

// Folds line breaks and runs of whitespace into single spaces, so a multi-line objective fits one
// selector entry.
QString oneLine(const QString& text)
{
    return text.simplified();
}

} // namespace

GoalComposerControl::GoalComposerControl(ProviderContainer& scope, bool compact, QWidget* parent)
    : QWidget(parent)
    , scope_(scope)
{
    setObjectName(QStringLiteral("llm_goal_control"));
    setCompact(compact);
    auto* row = rowLayout(this, {0, 0, 0, 0}, kGap);

    loading_ = new QProgressBar;
    loading_->setObjectName(QStringLiteral("llm_goal_loading"));
    // An empty range makes the bar a busy indicator, as there is no measurable progress to show.
    loading_->setRange(0, 0);
    loading_->setTextVisible(false);
    loading_->setFixedHeight(kProgressHeight);
    row->addWidget(loading_, 1, Qt::AlignVCenter);

    failed_ = glyphLabel(QStringLiteral("flag"), kIconSize, [](const ThemeData& theme) { return theme.colorScheme.error; },
        QStringLiteral("llm_goal_load_failed"));
    row->addWidget(failed_, 0, Qt::AlignVCenter);

    selectorRow_ = new QWidget;
    auto* selectorLayout = rowLayout(selectorRow_, {0, 0, 0, 0}, kGap);
    flag_ = new QLabel;
    flag_->setObjectName(QStringLiteral("llm_goal_selector_icon"));
    flag_->setFixedSize(int(kIconSize), int(kIconSize));
    selectorLayout->addWidget(flag_);
    selector_ = new QComboBox;
    selector_->setObjectName(QStringLiteral("llm_goal_selector"));
    selector_->setAccessibleName(t("llm.goal.title"));
    selector_->setToolTip(t("llm.goal.title"));
    // Sizes the selector by a minimum character count rather than its longest entry, so a long
    // objective cannot stretch the control.
    selector_->setSizeAdjustPolicy(QComboBox::AdjustToMinimumContentsLengthWithIcon);
    selector_->setMinimumContentsLength(4);
    applyInputLook(selector_);
    selectorLayout->addWidget(selector_, 1);
    row->addWidget(selectorRow_, 1);
    // activated fires on a user's choice only, so the index set in render is not written back as a
    // selection. The first entry carries an empty id, which becomes no selection.
    connect(selector_, &QComboBox::activated, this, [this](int index) {
        const QString id = index < 0 ? QString() : selector_->itemData(index).toString();
        scope_.read(selectedGoalIdProvider).setState(id.isEmpty() ? std::nullopt : std::optional<QString>(id));
    });

    create_ = appIconButton(IconButtonVariant::standard, QStringLiteral("outlined_flag"), t("llm.goal.create"),
        QStringLiteral("llm_create_goal"));
    connect(create_, &QToolButton::clicked, this, [this] {
        // The guarded pointer covers the control being destroyed before the task body runs;
        // nothing touches the control after the await.
        launchGuarded([self = QPointer<GoalComposerControl>(this)]() -> QCoro::Task<void> {
            if (!self)
                co_return;
            QCoro::Task<void> creating = showCreateGoalDialog(self->window(), self->scope_);
            co_await creating;
        });
    });
    row->addWidget(create_);

    actions_ = appIconButton(IconButtonVariant::standard, QStringLiteral("more_vert"), t("llm.goal.actions"),
        QStringLiteral("llm_goal_actions"));
    menu_ = new QMenu(actions_);
    menu_->setObjectName(QStringLiteral("llm_goal_actions_menu"));
    actions_->setMenu(menu_);
    actions_->setPopupMode(QToolButton::InstantPopup);
    // The glyph already says "more"; the menu arrow would only crowd it.
    actions_->setStyleSheet(QStringLiteral("QToolButton::menu-indicator { image: none; width: 0px; }"));
    // Filling the menu on opening means its entries and their enabled state reflect the goal as it
    // is then, not as it was at the last render.
    connect(menu_, &QMenu::aboutToShow, this, [this] { rebuildMenu(); });
    row->addWidget(actions_);

    // Each of these can change on its own: the list, the chosen id, the goal it resolves to, and
    // the run that locks the control.
    watches_.push_back(scope_.listen(currentProjectGoalsProvider, this, [this] { render(); }));
    watches_.push_back(scope_.listen(selectedGoalIdProvider, this, [this] { render(); }));
    watches_.push_back(scope_.listen(selectedGoalProvider, this, [this] { render(); }));
    watches_.push_back(scope_.listen(activeExecutionRunIdProvider, this, [this] { render(); }));
    watchTheme(this, [this] { render(); });
    // Puts the widgets into their first state; until then the selector is empty and both buttons
    // are shown.
    render();
}

// Changes the width limits only, so it can be called before the child widgets exist, as the
// constructor does.
void GoalComposerControl::setCompact(bool compact)
{
    compact_ = compact;
    setMinimumWidth(compact_ ? kCompactMinWidth : kMinWidth);
    setMaximumWidth(compact_ ? kCompactMaxWidth : kMaxWidth);
}

void GoalComposerControl::render()
{
    const auto& goals = scope_.read(currentProjectGoalsProvider).state();
    const std::optional<QString>& executing = scope_.read(activeExecutionRunIdProvider).state();
    const std::optional<GoalRuntime>& selected = scope_.read(selectedGoalProvider);
    const bool running = executing.has_value();

    // A reload keeps showing the list it had; only a first load shows progress.
    const bool hasList = goals.hasValue() && goals.value() && !goals.hasError();
    // Exactly one of the bar, the error flag and the selector is visible. hasList is false on an
    // error, so a failed reload replaces the old list with the flag.
    loading_->setVisible(!goals.hasError() && !hasList);
    failed_->setVisible(goals.hasError());
    if (goals.hasError())
        failed_->setToolTip(publicErrorMessage(goals.error()));
    selectorRow_->setVisible(hasList);

    if (hasList) {
        // Keeps clearing and refilling from emitting index changes, which would look like
        // selections; it ends with this block.
        const QSignalBlocker quiet(selector_);
        selector_->clear();
        selector_->addItem(t("llm.goal.none"), QString());
        for (const GoalRuntime& goal : *goals.value())
            selector_->addItem(oneLine(goal.objective), goal.goalId);
        // findData gives -1 for a goal missing from the list, and max turns that into entry 0, the
        // none entry. With goals A and B listed and B selected, the index is 2.
        selector_->setCurrentIndex(selected ? std::max(0, selector_->findData(selected->goalId)) : 0);
        // While a run is executing the goal cannot be switched, and the create button below is
        // locked for the same time.
        selector_->setEnabled(!running);
    }
    const ThemeData& theme = themeOf(this);
    const QColor flagColour = selected ? theme.colorScheme.primary : theme.colorScheme.onSurfaceVariant;
    flag_->setPixmap(QPixmap());
    flag_->setText(QStringLiteral("flag"));
    flag_->setFont(iconFont(kIconSize));
    // The name has the form #AARRGGBB, which style sheets accept, so a translucent theme colour
    // keeps its alpha.
    flag_->setStyleSheet(QStringLiteral("QLabel { color: %1; }").arg(flagColour.name(QColor::HexArgb)));

    // Create and the actions menu take turns: one shows without a selected goal, the other with
    // one.
    create_->setVisible(!selected);
    create_->setEnabled(!running);
    actions_->setVisible(selected.has_value());
    selectedShown_ = selected.has_value();
}

void GoalComposerControl::rebuildMenu()
{
    // Also deletes the entries the menu owns, and their connections with them, so reopening does
    // not pile up handlers.
    menu_->clear();
    // Nothing selected leaves the menu empty.
    const std::optional<GoalRuntime> selected = scope_.read(selectedGoalProvider);
    if (!selected)
        return;
    for (const GoalActionItem& item : goalActionItems(*selected)) {
        QAction* entry = menu_->addAction(t(item.textKey));
        entry->setObjectName(actionKey(item.action));
        entry->setData(int(item.action));
        entry->setEnabled(item.enabled);
        const GoalAction action = item.action;
        // Captured by value, so the action applies to the goal the menu was built for even if a
        // reload or a new selection happens before the task runs.
        const GoalRuntime goal = *selected;
        connect(entry, &QAction::triggered, this, [this, action, goal] {
            launchGuarded([self = QPointer<GoalComposerControl>(this), action, goal]() -> QCoro::Task<void> {
                if (!self)
                    co_return;
                QCoro::Task<void> handling = handleGoalAction(self->window(), self->scope_, goal, action);
                co_await handling;
            });
        });
    }
    menu_->setStyleSheet(QStringLiteral("QMenu::item { min-height: %1px; }").arg(kMenuItemHeight - 16));
}

} // namespace tolvane
