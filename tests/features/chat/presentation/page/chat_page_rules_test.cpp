// The chat page's and toolbar's rules as numbers: where the sidebar and run workspace go at each
// width, when the toolbar is compact, provider visuals and the workspace's git line.

#include "features/chat/presentation/page/chat_page_layout.h"
#include "features/chat/presentation/toolbar/provider_visuals.h"
#include "features/chat/presentation/toolbar/toolbar_rules.h"
#include "features/chat/presentation/toolbar/workspace_git_text.h"

#include "core/theme/app_theme.h"

#include <gtest/gtest.h>

namespace tolvane {
namespace {

// Each row gives the page width first and the window's size second. Only the page width chooses
// between drawer and inline sidebar: a page of 700 in a window of 1200 gets the drawer, while one
// of 900 in a window of 1140 does not.
TEST(ChatPageLayout, SidebarRunWorkspaceAndGuideFollowTheWidth)
{
    const RunWorkspaceActivity none;
    const RunWorkspaceActivity loading{.loading = true};
    const RunWorkspaceActivity routes{.routeActivity = true};
    struct Case {
        const char* name;
        // After the two sizes come whether the sidebar is wanted and whether the guide was
        // dismissed, as the rows named for those cases show, and then the run's activity.
        ChatPageLayoutInput input;
        bool drawer, inlineSidebar;
        double sidebarWidth;
        bool runWorkspace, inlineRunWorkspace;
        double runWorkspaceWidth;
        bool guide;
    };
    // The widths fit a sidebar of 26% of the page, held between 240 and 320, and a panel of 28% of
    // the rest, held between 300 and 420. At 1400 the sidebar's 364 is cut to 320, and 28% of the
    // remaining 1080 is 302.4. At 1140 the sidebar takes 296.4 and leaves 843.6, under 900, so the
    // panel is shown but not inline.
    const Case cases[] = {
        {"899 wide: drawer, no inline sidebar", {899, {899, 800}, true, false, none}, true, false, 0, false, false, 0, true},
        {"900 wide: inline sidebar of 240", {900, {900, 800}, true, false, none}, false, true, 240, false, false, 0, true},
        {"1400 wide: the sidebar stops at 320", {1400, {1400, 800}, true, false, none}, false, true, 320, false, false, 0, true},
        {"collapsed by the user", {1400, {1400, 800}, false, false, none}, false, false, 0, false, false, 0, true},
        {"a page narrower than its window reaches the sidebar through the drawer", {700, {1200, 800}, true, false, none},
            true, false, 0, false, false, 0, true},
        {"a page of 900 in a wider window has the inline sidebar, no drawer", {900, {1140, 800}, true, false, none},
            false, true, 240, false, false, 0, true},
        {"a loading run shows the workspace and hides the guide", {1400, {1400, 800}, true, false, loading},
            false, true, 320, true, true, 302.4, false},
        {"beside the conversation exactly from 900 of it", {900, {900, 800}, false, false, routes},
            false, false, 0, true, true, 300, false},
        {"899 of conversation: reached through the sheet", {1140, {1140, 800}, true, false, routes},
            false, true, 296.4, true, false, 0, false},
        {"a wide conversation's panel stops at 420", {2000, {2000, 800}, false, false, routes},
            false, false, 0, true, true, 420, false},
        {"a dismissed guide stays hidden", {1400, {1400, 800}, true, true, none}, false, true, 320, false, false, 0, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const ChatPageLayout layout = arrangeChatPage(c.input);
        EXPECT_EQ(layout.useDrawer, c.drawer);
        EXPECT_EQ(layout.showInlineSidebar, c.inlineSidebar);
        EXPECT_DOUBLE_EQ(layout.sidebarWidth, c.sidebarWidth);
        EXPECT_EQ(layout.showRunWorkspace, c.runWorkspace);
        EXPECT_EQ(layout.inlineRunWorkspace, c.inlineRunWorkspace);
        EXPECT_DOUBLE_EQ(layout.runWorkspaceWidth, c.runWorkspaceWidth);
        EXPECT_EQ(layout.showGuide, c.guide);
    }
}

TEST(ChatPageLayout, TheGuideStartsExpandedOnlyInAWindowOfAtLeast760By760)
{
    // Page and window get the same width here, so the checks vary only the window's two sides. One
    // unit short on either side is enough to keep the guide folded, however long the other side
    // is.
    const auto expanded = [](double width, double height) {
        return arrangeChatPage({width, {width, height}, true, false, {}}).guideExpanded;
    };
    EXPECT_TRUE(expanded(760, 760));
    EXPECT_FALSE(expanded(759, 900));
    EXPECT_FALSE(expanded(1200, 759));
}

TEST(ChatToolbarRules, CompactBelow900AndTheQuickActionsClamped)
{
    // The boundary value itself still counts as wide, so the comparison has to be a strict one:
    // 876 is wide and 875.9 is compact.
    EXPECT_FALSE(isCompactToolbar(876));
    EXPECT_TRUE(isCompactToolbar(875.9));
    // The results fit 48% of the width with a floor and a cap. Compact, 200 would give 96 and is
    // raised to 152, 500 gives 240, and 800 would give 384 and is cut to 260. Wide, 900 gives 432
    // and 1200 is cut to 520.
    EXPECT_DOUBLE_EQ(quickActionsMaxWidth(200, true), 152);
    EXPECT_DOUBLE_EQ(quickActionsMaxWidth(500, true), 240);
    EXPECT_DOUBLE_EQ(quickActionsMaxWidth(800, true), 260);
    EXPECT_DOUBLE_EQ(quickActionsMaxWidth(1200, false), 520);
    EXPECT_DOUBLE_EQ(quickActionsMaxWidth(900, false), 432);
}

TEST(ChatToolbarRules, TheQuickActionsShowWholeWhileTheTitleKeepsItsLeast)
{
    // With 826 inside, 184 beside and actions of 330, the title still has 312, so the actions may
    // pass their share of 260. With 576 it would have only 62, so the share stands. At 400 the
    // share itself is 48%, or 192.
    const struct {
        const char* name;
        double inner, actions, beside;
        bool compact;
        double width;
    } cases[] = {
        {"within the share: as wide as the actions", 826, 200, 184, true, 200},
        {"past the compact share of 260, the title keeping more than its least", 826, 330, 184, true, 330},
        {"no room past the share: the share stands and the rest scrolls", 576, 330, 184, true, 260},
        {"narrower still: never below the share", 400, 330, 184, true, 192},
        {"a wide bar's actions within its share", 1176, 420, 144, false, 420},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_DOUBLE_EQ(quickActionsWidth(c.inner, c.compact, c.actions, c.beside), c.width);
    }
}

TEST(ProviderVisuals, PresetsByExactIdAndEverythingElseNeutral)
{
    const ThemeData theme = AppTheme::lightThemeFor(AppThemeFamily::minimal, defaultThemeSeedColor);
    const StatusVisualTheme& status = statusVisualOf(theme);
    // The zhipu preset shares its icon with the fallback, so only the colour tells the two apart.
    // The rows for "OpenAI" and the empty id show that the match is case-sensitive and that an
    // unknown id gets the neutral look.
    const struct {
        const char* presetId;
        const char* icon;
        QColor color;
    } cases[] = {
        {"openai", "auto_awesome", theme.colorScheme.primary},
        {"deepseek", "bolt", status.info},
        {"anthropic", "psychology", theme.colorScheme.tertiary},
        {"google", "travel_explore", status.error},
        {"ollama", "computer", status.warning},
        {"zhipu", "smart_toy", theme.colorScheme.secondary},
        {"moonshot", "nightlight_round", theme.colorScheme.tertiary},
        {"siliconflow", "memory", theme.colorScheme.secondary},
        {"cohere", "hub", status.success},
        {"OpenAI", "smart_toy", status.neutral},
        {"", "smart_toy", status.neutral},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.presetId);
        EXPECT_EQ(providerIcon(QString::fromLatin1(c.presetId)), QString::fromLatin1(c.icon));
        EXPECT_EQ(providerColor(theme, QString::fromLatin1(c.presetId)), c.color);
    }
}

TEST(WorkspaceGitLine, BranchStateAndColour)
{
    const ThemeData theme = AppTheme::lightThemeFor(AppThemeFamily::minimal, defaultThemeSeedColor);
    const auto workspace = [](WorkspaceGitState state, const char* branch, const char* head, int changed) {
        WorkspaceInfo info;
        info.gitState = state;
        info.currentBranch = QString::fromLatin1(branch);
        info.headCommit = QString::fromLatin1(head);
        info.changedFiles = changed;
        return info;
    };
    // An empty branch falls back to "git", and a clean workspace adds the first seven characters
    // of its head, if there is one. The unknown state leaves its head "abc" out and shows the
    // branch alone.
    const struct {
        const char* name;
        WorkspaceInfo workspace;
        const char* text;
    } cases[] = {
        {"dirty on an empty branch", workspace(WorkspaceGitState::dirty, "", "", 3), "git · 3 changed"},
        {"ready with a head", workspace(WorkspaceGitState::ready, "main", "0123456789", 0), "main · 0123456"},
        {"ready without a head", workspace(WorkspaceGitState::ready, "main", "", 0), "main"},
        {"unknown", workspace(WorkspaceGitState::unknown, "dev", "abc", 0), "dev"},
        {"disabled", workspace(WorkspaceGitState::disabled, "", "", 0), "git"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // The expected texts hold a middle dot, two bytes in UTF-8, so they have to be read as
        // UTF-8 to come out as one character.
        EXPECT_EQ(workspaceGitText(c.workspace), QString::fromUtf8(c.text));
    }
    EXPECT_EQ(workspaceGitColor(theme, WorkspaceGitState::ready), theme.colorScheme.primary);
    EXPECT_EQ(workspaceGitColor(theme, WorkspaceGitState::dirty), statusVisualOf(theme).warning);
    EXPECT_EQ(workspaceGitColor(theme, WorkspaceGitState::error), theme.colorScheme.error);
    EXPECT_EQ(workspaceGitColor(theme, WorkspaceGitState::disabled), theme.colorScheme.onSurfaceVariant);
    // A failed inspection says what failed, never the raw state.
    WorkspaceInfo failed = workspace(WorkspaceGitState::error, "main", "", 0);
    failed.failure = brivanta::client::common::ERROR_CODE_UNSPECIFIED;
    EXPECT_FALSE(workspaceGitText(failed).isEmpty());
    // The bare branch name is what a ready workspace without a head shows, so a failed one must
    // differ from it.
    EXPECT_NE(workspaceGitText(failed), QStringLiteral("main"));
}

} // namespace
} // namespace tolvane
