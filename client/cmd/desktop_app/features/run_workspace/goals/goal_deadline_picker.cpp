/*
 * Shows a calendar dialog and suspends until it is answered, then yields the chosen day or
 * nothing. OK and activating a day both finish the dialog with true, cancel with false. The day is
 * copied out while the answer is being signalled, and after resuming the coroutine reads only that
 * copy.
 */
#include "features/run_workspace/goals/goal_deadline_picker.h"

#include "features/run_workspace/goals/goal_labels.h"

#include "core/i18n/tr_literal.h"
#include "core/widgets/input/app_buttons.h"
#include "core/widgets/dialogs/app_dialog.h"
#include "core/widgets/dialogs/dialog_parts.h"
#include "core/widgets/dialogs/titled_dialog_settings.h"

#include <QCalendarWidget>
#include <QPointer>
#include <QPushButton>

namespace tolvane {

QCoro::Task<std::optional<QDate>> pickGoalDeadline(QWidget* parent, DeadlinePickerRange range)
{
    auto* calendar = new QCalendarWidget;
    calendar->setObjectName(QStringLiteral("llm_goal_deadline_calendar"));
    // The range goes first because changing it can move the selection; the initial day is set last
    // so that it stands.
    calendar->setDateRange(range.first, range.last);
    calendar->setSelectedDate(range.initial);
    calendar->setVerticalHeaderFormat(QCalendarWidget::NoVerticalHeader);
    auto* cancel = appButton(ButtonVariant::text, t("common.cancel", "取消"), QStringLiteral("llm_goal_deadline_cancel"));
    auto* ok = appButton(ButtonVariant::filled, t("common.ok", "确定"), QStringLiteral("llm_goal_deadline_ok"));
    QPointer<ResponsiveDialog> dialog = new ResponsiveDialog(parent,
        titledDialogSettings(t("llm.goal.deadline", "截止时间"), calendar, {cancel, ok}, {.barrierDismissible = true}));
    dialog->setAttribute(Qt::WA_DeleteOnClose);
    QObject::connect(cancel, &QPushButton::clicked, dialog, [dialog] { dialog->finishWith(false); });
    QObject::connect(ok, &QPushButton::clicked, dialog, [dialog] { dialog->finishWith(true); });
    QObject::connect(calendar, &QCalendarWidget::activated, dialog, [dialog] { dialog->finishWith(true); });
    // The answer is read before the dialog goes away.
    QDate chosen;
    // The dialog deletes itself on close, so the calendar may be gone once the coroutine resumes;
    // the day is taken here.
    QObject::connect(dialog, &ResponsiveDialog::answered, calendar, [&chosen, calendar](std::optional<bool> answer) {
        if (answer == true)
            chosen = calendar->selectedDate();
    });
    dialog->show();
    QCoro::Task<std::optional<bool>> answered = AppDialog::answerOf(dialog);
    const std::optional<bool> answer = co_await answered;
    // An unanswered dialog gives an empty optional, which also differs from true, so it ends here
    // just as cancel does.
    if (answer != true || !chosen.isValid())
        co_return std::nullopt;
    co_return chosen;
}

const Provider<GoalDeadlinePicker> goalDeadlinePickerProvider{
    "goalDeadlinePickerProvider", [](Ref&) -> GoalDeadlinePicker { return pickGoalDeadline; }};

} // namespace tolvane
