/*
 * Turns a workspace's git state into a line of text and a colour, with one switch for each.
 * Neither function keeps state; the theme is passed in by the caller.
 */
#include "features/chat/presentation/toolbar/workspace_git_text.h"

#include "core/i18n/tr.h"
#include "core/services/public_error_message.h"
#include "core/theme/theme_data.h"

#include "brivanta/client/common/common.pb.h"

namespace tolvane {

QString workspaceGitText(const WorkspaceInfo& workspace)
{
    // Without a branch name the word "git" takes its place, so the branch part is not blank.
    const QString branch = workspace.currentBranch.isEmpty() ? QStringLiteral("git") : workspace.currentBranch;
    switch (workspace.gitState) {
    case WorkspaceGitState::dirty:
        // Branch "main" with 3 changed files reads "main · 3 changed" in the fallback wording.
        return tolvane::tr(QStringLiteral("llm.workspace.git_dirty"), QStringLiteral("{branch} · {count} changed"),
            {{QStringLiteral("branch"), branch}, {QStringLiteral("count"), workspace.changedFiles}});
    case WorkspaceGitState::ready: {
        const QString head = workspace.shortHead();
        // The separator is added only when there is a head to follow it.
        return head.isEmpty() ? branch : branch + QStringLiteral(" · ") + head;
    }
    case WorkspaceGitState::error: {
        // publicErrorMessage is given a whole error message, so the code is wrapped in one; a
        // missing code becomes the unspecified one. The branch is not part of this text.
        brivanta::client::common::Error failure;
        failure.set_code(workspace.failure.value_or(brivanta::client::common::ERROR_CODE_UNSPECIFIED));
        return publicErrorMessage(failure);
    }
    case WorkspaceGitState::unknown:
    case WorkspaceGitState::disabled: return branch;
    }
    return branch;
}

QColor workspaceGitColor(const ThemeData& theme, WorkspaceGitState state)
{
    switch (state) {
    case WorkspaceGitState::ready: return theme.colorScheme.primary;
    case WorkspaceGitState::dirty: return statusVisualOf(theme).warning;
    case WorkspaceGitState::error: return theme.colorScheme.error;
    case WorkspaceGitState::unknown:
    case WorkspaceGitState::disabled: return theme.colorScheme.onSurfaceVariant;
    }
    // A value outside the enumerators gets the same muted colour as unknown and disabled.
    return theme.colorScheme.onSurfaceVariant;
}

} // namespace tolvane
