/*
 * Combines the caller's availability flag with the project's own fields; a path of spaces counts
 * as none, and git states other than ready and dirty refuse.
 */
#include "features/chat/projects/coding_setting.h"

namespace tolvane {

bool codingSettingAvailable(const ChatProject& project, bool available)
{
    const WorkspaceInfo& workspace = project.workspace;
    return available && project.agentMode == AgentMode::agent && !workspace.path.trimmed().isEmpty()
        && workspace.gitEnabled
        && (workspace.gitState == WorkspaceGitState::ready || workspace.gitState == WorkspaceGitState::dirty);
}

} // namespace tolvane
