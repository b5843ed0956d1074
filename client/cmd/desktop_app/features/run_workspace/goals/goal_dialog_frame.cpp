/*
 * Builds the settings and buttons shared by goal dialogs before the dialog exists, and wires the
 * cancel button once it does.
 */
#include "features/run_workspace/goals/goal_dialog_frame.h"

#include "features/run_workspace/goals/goal_labels.h"
#include "features/run_workspace/goals/goals_look.h"

#include "core/i18n/tr_literal.h"
#include "core/widgets/input/app_buttons.h"

#include <QPushButton>

namespace tolvane {

GoalDialogFrame goalDialogFrame(const QString& title, const QString& okLabel, const QString& keyPrefix)
{
    GoalDialogFrame built;
    built.host = setGoalDialogFrame(built.settings, title);
    // A prefix of "llm_goal_editor" gives the keys "llm_goal_editor_cancel" and
    // "llm_goal_editor_submit".
    built.cancel = appButton(ButtonVariant::text, t("common.cancel", "取消"), keyPrefix + QStringLiteral("_cancel"));
    built.ok = appButton(ButtonVariant::filled, okLabel, keyPrefix + QStringLiteral("_submit"));
    built.settings.actions = {built.cancel, built.ok};
    return built;
}

void connectGoalDialogCancel(ResponsiveDialog* dialog, const GoalDialogFrame& frame)
{
    frame.cancel->setAutoDefault(false);
    frame.ok->setAutoDefault(false);
    // The dialog is the connection's context, so the lambda cannot run once the dialog has been
    // destroyed.
    QObject::connect(frame.cancel, &QPushButton::clicked, dialog, [dialog] { dialog->finishWith(false); });
}

} // namespace tolvane
