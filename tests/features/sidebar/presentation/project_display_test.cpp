// How a project row names its project and what it says under it before the tasks load.

#include "features/sidebar/presentation/project_display.h"

#include <gtest/gtest.h>

namespace tolvane {
namespace {

// Two text helpers are checked here through tables of cases. The builder below makes a project
// with the fixed title "Title" and the given workspace path, so seeing "Title" come back means the
// path yielded no folder name. The subtitle cases reuse it with a count of five messages and vary
// only the git fields.
ChatProject withPath(const QString& path)
{
    ChatProject project;
    project.title = QStringLiteral("Title");
    project.workspace.path = path;
    return project;
}

// Outer blanks, trailing slashes and ".." steps are resolved before the last folder is taken, so
// "/home/me/a/../site" gives "site". The root and blank paths have no last folder.
TEST(ProjectDisplayName, LastFolderOfTheWorkspaceElseTheTitle)
{
    const struct {
        const char* path;
        const char* shown;
    } cases[] = {
        {"/home/me/site", "site"},
        {"/home/me/site/", "site"},
        {"  /home/me/site//  ", "site"},
        {"/home/me/a/../site", "site"},
        {"/", "Title"},
        {"", "Title"},
        {"   ", "Title"},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(projectDirectoryName(withPath(QString::fromLatin1(c.path))).toStdString(), c.shown) << c.path;
    }
}

TEST(ProjectSubtitle, GitStateAddsTheBranchOrTheChanges)
{
    const struct {
        bool gitEnabled;
        WorkspaceGitState state;
        const char* branch;
        const char* shown;
    } cases[] = {
        {false, WorkspaceGitState::dirty, "main", "5 条消息"},
        {true, WorkspaceGitState::ready, "", "5 条消息 · git"},
        {true, WorkspaceGitState::ready, "main", "5 条消息 · main"},
        {true, WorkspaceGitState::dirty, "main", "5 条消息 · main · 3 changes"},
        {true, WorkspaceGitState::error, "main", "5 条消息"},
    };
    for (const auto& c : cases) {
        ChatProject project = withPath(QStringLiteral("/w"));
        project.messageCount = 5;
        project.workspace.gitEnabled = c.gitEnabled;
        project.workspace.gitState = c.state;
        project.workspace.currentBranch = QString::fromLatin1(c.branch);
        // The count is three in every case, so the ready rows also prove that changes are shown
        // only for the dirty state.
        project.workspace.changedFiles = 3;
        EXPECT_EQ(projectSubtitle(project).toStdString(), c.shown) << c.branch << int(c.state);
    }
}

} // namespace
} // namespace tolvane
