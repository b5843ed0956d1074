#pragma once

// What a goal dialog builds before the dialog itself exists: its settings, whose content is the
// empty host that setGoalDialogFrame makes, and its two actions, which the dialog then connects.
//
//   GoalDialogFrame frame = goalDialogFrame(t("llm.goal.complete"), t("common.ok", "确定"),
//       QStringLiteral("llm_goal_complete"));
//   ... in the dialog's constructor, once it exists:
//   connectGoalDialogCancel(this, frame);
//   connect(frame.ok, &QPushButton::clicked, this, [this] { submit(); });

#include "core/widgets/dialogs/responsive_dialog.h"

class QPushButton;
class QWidget;

namespace tolvane {

struct GoalDialogFrame {
    ResponsiveDialogSettings settings;
    QWidget* host = nullptr;
    QPushButton* cancel = nullptr;
    QPushButton* ok = nullptr;
};

// The frame titled `title` with a text "取消" action and a filled `okLabel` one, keyed
// `<keyPrefix>_cancel` and `<keyPrefix>_submit`.
GoalDialogFrame goalDialogFrame(const QString& title, const QString& okLabel, const QString& keyPrefix);

// Neither action answers Enter in the form (both lose auto-default), and "cancel" closes the
// dialog unanswered. The dialog connects its own confirming action.
void connectGoalDialogCancel(ResponsiveDialog* dialog, const GoalDialogFrame& frame);

} // namespace tolvane
