/*
 * Derives the two texts of a project row from its workspace: a short directory name, and a message
 * count with the git branch and change count where they apply. Both are worked out from the
 * project passed in, with no state kept between calls.
 */
#include "features/sidebar/presentation/project_display.h"

#include "core/i18n/joined_text.h"
#include "core/i18n/tr.h"

#include <QDir>
#include <QFileInfo>

namespace tolvane {

QString projectDirectoryName(const ChatProject& project)
{
    const QString path = project.workspace.path.trimmed();
    if (!path.isEmpty()) {
        QString normalised = QDir::cleanPath(QDir::fromNativeSeparators(path));
        // The size check spares a lone "/". Its last section is empty, so a workspace at the file
        // system root falls through to the title.
        while (normalised.size() > 1 && normalised.endsWith(QLatin1Char('/'))) {
            normalised.chop(1);
        }
        const QString last = normalised.section(QLatin1Char('/'), -1);
        if (!last.isEmpty()) {
            return last;
        }
    }
    return project.title;
}

QString projectSubtitle(const ChatProject& project)
{
    const QString base = tolvane::tr(QStringLiteral("project.message_count"), QStringLiteral("{count} 条消息"),
        {{QStringLiteral("count"), project.messageCount}});
    const WorkspaceInfo& workspace = project.workspace;
    if (!workspace.gitEnabled) {
        return base;
    }
    // Without a branch name the word "git" stands in, so the separator is never followed by
    // nothing.
    const QString branch = workspace.currentBranch.isEmpty() ? QStringLiteral("git") : workspace.currentBranch;
    switch (workspace.gitState) {
    case WorkspaceGitState::dirty:
        // With 12 messages, branch "main" and 3 changed files the template reads "12 条消息 · main ·
        // 3 changes".
        return tolvane::tr(QStringLiteral("project.git_dirty_suffix"), QStringLiteral("{messageCount} · {branch} · {count} changes"),
            {{QStringLiteral("messageCount"), base}, {QStringLiteral("branch"), branch},
                {QStringLiteral("count"), workspace.changedFiles}});
    case WorkspaceGitState::ready:
        return joinedParts({base, branch}, QStringLiteral(" · "));
    // In other git states the branch is left out and the count stands alone.
    default:
        return base;
    }
}

} // namespace tolvane
