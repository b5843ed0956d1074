/*
 * Checks the navigation table and the functions that turn a location into a sidebar row, a branch
 * and a page title. Rows and branches are numbered separately and part ways at the end:
 * /earn-credits is row 15 on branch 16, /settings is row 16 on branch 15. Code that confuses the
 * two indexes still works for the earlier rows and goes wrong on these.
 */
#include "features/shell/presentation/models/navigation_item.h"

#include <gtest/gtest.h>

using namespace tolvane;

TEST(NavigationTable, HasSeventeenRowsWithTheirKeysAndBranches)
{
    const auto items = getNavigationItems();
    ASSERT_EQ(items.size(), 17);
    EXPECT_EQ(items[0].automationKey(), QStringLiteral("nav_root"));
    EXPECT_EQ(items[1].automationKey(), QStringLiteral("nav_file_index"));
    EXPECT_EQ(items[15].automationKey(), QStringLiteral("nav_earn_credits"));
    EXPECT_EQ(items[16].automationKey(), QStringLiteral("nav_settings"));
    // The branch order swaps the last two rows.
    EXPECT_EQ(branchIndexForRoute(QStringLiteral("/settings")), 15);
    EXPECT_EQ(branchIndexForRoute(QStringLiteral("/earn-credits")), 16);
    // -1 means that a route has no branch of its own.
    EXPECT_EQ(branchIndexForRoute(QStringLiteral("/file-processor")), -1);
    for (const auto& item : items) {
        EXPECT_GE(branchIndexForRoute(item.route), 0) << item.route.toStdString();
    }
}

TEST(NavigationTable, LocationSelectsItsRow)
{
    const struct {
        const char* path;
        int row;
    } cases[] = {
        {"/", 0},
        {"/image-tools/resize", 2},
        {"/llm", 6},
        {"/llm/thread/3", 6},
        {"/llmx", 0},
        {"/settings/credits", 16},
        {"/earn-credits", 15},
        {"/auth/required", 16},
        {"/somewhere-else", 0},
    };
    // A row claims its route and whatever follows it after a slash: /llm/thread/3 gives 6, but
    // /llmx only shares its first letters and falls back to row 0, like an unknown path.
    for (const auto& c : cases) {
        EXPECT_EQ(navigationIndexForLocation(QString::fromLatin1(c.path)), c.row) << c.path;
    }
}

TEST(NavigationTable, TheShownBranchWinsExceptOnTheSignInPage)
{
    // "/earn-credits" is the 17th branch yet selects row 16 (index 15).
    EXPECT_EQ(selectedNavigationIndex(QStringLiteral("/earn-credits"), 16), 15);
    EXPECT_EQ(selectedNavigationIndex(QStringLiteral("/settings/credits"), 15), 16);
    // A sub-page pushed on the knowledge-base branch keeps that row.
    EXPECT_EQ(selectedNavigationIndex(QStringLiteral("/file-processor"), 7), 7);
    // The sign-in page overrides the shown branch: branch 0 would select row 0, yet the settings
    // row is expected.
    EXPECT_EQ(selectedNavigationIndex(QStringLiteral("/auth/required"), 0), 16);
}

TEST(NavigationTable, LabelsAndTitlesFallBackToTheirDefaults)
{
    EXPECT_EQ(getNavigationItems()[4].translatedLabel(), QStringLiteral("视频工具"));
    EXPECT_EQ(pageTitleForLocation(QStringLiteral("/settings/credits")), QStringLiteral("设置"));
    EXPECT_EQ(pageTitleForLocation(QStringLiteral("/meeting/notes/1")), QStringLiteral("会议记录"));
    // /file-processor belongs to no row, so its title is a fixed text and not the label of the
    // fallback row.
    EXPECT_EQ(pageTitleForLocation(QStringLiteral("/file-processor")), QStringLiteral("Tolvane"));
}
