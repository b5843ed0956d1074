/*
 * Checks the shell's layout and sidebar animation rules as static functions of numbers and paths,
 * without building a widget. Widths are held within 200 to 400 and then feed both the content
 * inset and the animated width, whose progress runs from 0 when collapsed to 1 when expanded.
 */
#include "features/shell/presentation/pages/shell_layout_rules.h"
#include "features/shell/presentation/widgets/sidebar_animation_rules.h"

#include <gtest/gtest.h>

using namespace tolvane;

TEST(ShellLayoutRules, ExpandedFollowsTheWindowUntilTheUserChooses)
{
    EXPECT_TRUE(ShellLayoutRules::isExpanded(std::nullopt, true));
    EXPECT_FALSE(ShellLayoutRules::isExpanded(std::nullopt, false));
    EXPECT_FALSE(ShellLayoutRules::isExpanded(false, true));
    EXPECT_TRUE(ShellLayoutRules::isExpanded(true, false));
}

TEST(ShellLayoutRules, FullBleedRoutesAndEverythingBelowThem)
{
    for (const char* path : {"/llm", "/llm/thread/3", "/meeting", "/meeting/a/b", "/text-analysis"}) {
        EXPECT_TRUE(ShellLayoutRules::isFullBleed(QString::fromLatin1(path))) << path;
    }
    // A match must end at a slash or at the end of the path: /meeting/a/b is full bleed, /meetings
    // and /llmx are not.
    for (const char* path : {"/", "/llmx", "/settings", "/image-tools", "/meetings"}) {
        EXPECT_FALSE(ShellLayoutRules::isFullBleed(QString::fromLatin1(path))) << path;
    }
}

TEST(ShellLayoutRules, InsetAndPublishingThreshold)
{
    EXPECT_DOUBLE_EQ(ShellLayoutRules::contentLeftInset(true, 240), 256);
    EXPECT_DOUBLE_EQ(ShellLayoutRules::contentLeftInset(true, 241), 257);
    // Collapsed, the width of 320 has no influence on the result.
    EXPECT_DOUBLE_EQ(ShellLayoutRules::contentLeftInset(false, 320), 81);
    // 240.3 gives 256.3, and a difference of 0.3 is held back, while 0.5 is already published.
    EXPECT_FALSE(ShellLayoutRules::shouldPublish(256, ShellLayoutRules::contentLeftInset(true, 240.3)));
    EXPECT_TRUE(ShellLayoutRules::shouldPublish(256, 256.5));
    EXPECT_TRUE(ShellLayoutRules::shouldPublish(256, 257));
    EXPECT_DOUBLE_EQ(ShellLayoutRules::clampWidth(150), 200);
    EXPECT_DOUBLE_EQ(ShellLayoutRules::clampWidth(1000), 400);
}

TEST(SidebarAnimationRules, LabelsAppearPastTheMidpointAndFadeInLate)
{
    EXPECT_DOUBLE_EQ(SidebarAnimationRules::width(240, 0), 80);
    EXPECT_DOUBLE_EQ(SidebarAnimationRules::width(240, 1), 240);
    EXPECT_DOUBLE_EQ(SidebarAnimationRules::width(1000, 1), 400);  // clamped
    // Half way from 80 to 240 is 160, and labels need more than that.
    EXPECT_FALSE(SidebarAnimationRules::labelsShown(240, 0.5));     // exactly 160
    EXPECT_TRUE(SidebarAnimationRules::labelsShown(240, 0.51));
    // The flag picks one of two curves. With true the label is still transparent at 0.5 and
    // becomes opaque by 1; with false it stays opaque down to 0.3 and fades out below that.
    // Swapping the flag would make labels visible at the wrong end of the movement.
    EXPECT_DOUBLE_EQ(SidebarAnimationRules::labelOpacity(0.5, true), 0.0);
    EXPECT_GT(SidebarAnimationRules::labelOpacity(0.75, true), 0.0);
    EXPECT_DOUBLE_EQ(SidebarAnimationRules::labelOpacity(1.0, true), 1.0);
    EXPECT_DOUBLE_EQ(SidebarAnimationRules::labelOpacity(0.3, false), 1.0);
    EXPECT_LT(SidebarAnimationRules::labelOpacity(0.15, false), 1.0);
    EXPECT_DOUBLE_EQ(SidebarAnimationRules::labelOpacity(0.0, false), 0.0);
}
