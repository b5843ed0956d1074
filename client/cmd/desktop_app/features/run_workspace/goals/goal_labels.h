#pragma once

// The texts of the goal enumerations as the editor's drop-downs show them; a value without a
// text of its own reads "未知".

#include "features/chat/operations/goal_runtime.h"

#include <QString>

namespace tolvane {

// A keyed text with its default; no default leaves the key's table text (or the key) alone.
QString goalText(const char* key, const char* fallback = nullptr);

QString goalPriorityLabel(GoalRuntimePriority priority);
QString goalConstraintKindLabel(GoalRuntimeConstraintKind kind);
QString goalPermissionLabel(GoalPermissionProfileKind kind);

} // namespace tolvane
