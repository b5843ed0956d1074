/*
 * Checks when the coding setting is offered by starting from a project that qualifies and breaking
 * one condition at a time, so each refusal can be put down to a single cause.
 */
#include "features/chat/projects/coding_setting.h"

#include <gtest/gtest.h>

#include <functional>

namespace tolvane {
namespace {

// Meets every condition at once; a new condition in codingSettingAvailable has to be met here too,
// or the refusals below would pass for the wrong reason.
ChatProject codingReady()
{
    ChatProject project;
    project.agentMode = AgentMode::agent;
    project.workspace.path = QStringLiteral("/work/repo");
    project.workspace.gitEnabled = true;
    project.workspace.gitState = WorkspaceGitState::ready;
    return project;
}

TEST(CodingSettingTest, OnlyAnAgentProjectOnAUsableCheckoutWhileConnected)
{
    EXPECT_TRUE(codingSettingAvailable(codingReady(), true));
    // Uncommitted changes do not rule a checkout out: dirty counts as usable, just like ready.
    ChatProject dirty = codingReady();
    dirty.workspace.gitState = WorkspaceGitState::dirty;
    EXPECT_TRUE(codingSettingAvailable(dirty, true));
    EXPECT_FALSE(codingSettingAvailable(codingReady(), false));

    // Each change is applied to a fresh copy, so they never add up. The blank path is two spaces,
    // so being non-empty is not enough.
    const std::vector<std::pair<const char*, std::function<void(ChatProject&)>>> refusals{
        {"chat mode", [](ChatProject& p) { p.agentMode = AgentMode::chat; }},
        {"blank path", [](ChatProject& p) { p.workspace.path = QStringLiteral("  "); }},
        {"git off", [](ChatProject& p) { p.workspace.gitEnabled = false; }},
        {"git unknown", [](ChatProject& p) { p.workspace.gitState = WorkspaceGitState::unknown; }},
        {"git disabled", [](ChatProject& p) { p.workspace.gitState = WorkspaceGitState::disabled; }},
        {"git error", [](ChatProject& p) { p.workspace.gitState = WorkspaceGitState::error; }},
    };
    for (const auto& [why, change] : refusals) {
        ChatProject project = codingReady();
        change(project);
        EXPECT_FALSE(codingSettingAvailable(project, true)) << why;
    }
}

} // namespace
} // namespace tolvane
