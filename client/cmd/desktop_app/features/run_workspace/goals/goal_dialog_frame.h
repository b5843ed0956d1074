#pragma once

// What a goal dialog builds before the dialog itself exists: its settings, whose content is the
// empty host that setGoalDialogFrame makes, and its two actions, which the dialog then connects.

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

} // namespace tolvane
