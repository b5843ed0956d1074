#pragma once

// The texts of the goal enumerations as the editor's drop-downs show them; a value without a
// text of its own reads "未知".

#include "features/chat/operations/goal_runtime.h"

#include <QString>

namespace tolvane {

QString goalPriorityLabel(GoalRuntimePriority priority);
QString goalConstraintKindLabel(GoalRuntimeConstraintKind kind);
QString goalPermissionLabel(GoalPermissionProfileKind kind);

} // namespace tolvane
