#pragma once

// What the title's git line says about a project's workspace, and in which colour.

#include "features/chat/domain/project_records.h"

#include <QColor>
#include <QString>

namespace tolvane {

struct ThemeData;

QString workspaceGitText(const WorkspaceInfo& workspace);
QColor workspaceGitColor(const ThemeData& theme, WorkspaceGitState state);

} // namespace tolvane
