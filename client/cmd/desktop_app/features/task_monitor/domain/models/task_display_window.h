#pragma once

// The bounds of the live task map: at most 500 active (or paused) tasks with their parent chains
// and 100 finished ones, preferring the given ids, then the newest. Parent walks stop after 10
// steps.
//
//   TaskMap shown = limitTaskProjectionForDisplay(merged, idsOfThisFlush);
//   QString root = findRootId(task.id, shown);

#include "features/task_monitor/domain/models/task_map.h"

#include <QSet>

namespace tolvane {

inline constexpr int kMaxActiveDisplayTasks = 500;
inline constexpr int kMaxTerminalDisplayTasks = 100;
inline constexpr int kMaxParentChainLength = 10;

TaskMap limitTaskProjectionForDisplay(const TaskMap& tasks, const QSet<QString>& preferredIds);

// Follows parent ids through `tasks` for at most 10 steps; a parent missing from the map is itself
// the root.
QString findRootId(const QString& id, const TaskMap& tasks);

} // namespace tolvane
