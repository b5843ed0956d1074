#pragma once

// The texts, glyphs and colour roles of task statuses and categories, shared by the tile, the
// chips and the graph.

#include "features/task_monitor/domain/models/task_models.h"

#include "core/theme/status_visual_theme.h"

#include <QColor>
#include <QString>

namespace tolvane {

QString taskCategoryLabel(TaskCategory category);
// Empty for the categories without a chip.
QString taskCategoryChipGlyph(TaskCategory category);

QString taskStatusLabel(MonitorTaskStatus status);
QString taskStatusGlyph(MonitorTaskStatus status);
QColor taskStatusColor(MonitorTaskStatus status, const StatusVisualTheme& palette);

// The document failure reason when it is known, else the error type.
QString taskFailureText(const TaskSnapshotInfo& task);

// The display name, or the id when the name is empty.
QString taskTitle(const TaskSnapshotInfo& task);

// "task_graph_" and the id as a slug.
QString taskGraphButtonKey(const QString& taskId);

} // namespace tolvane
