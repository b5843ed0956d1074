#include "core/layout/app_layout_constraints.h"

#include <gtest/gtest.h>

#include <limits>

namespace tolvane {
namespace {

constexpr double inf = std::numeric_limits<double>::infinity();
constexpr double nan = std::numeric_limits<double>::quiet_NaN();

TEST(Breakpoints, ThresholdBelongsToUpperBand)
{
    struct Case {
        double width;
        bool compact, mediumOrWider, wide;
    };
    const Case cases[] = {
        {599.99, true, false, false}, {600, false, false, false},  {899.99, false, false, false},
        {900, false, true, false},    {1199.99, false, true, false}, {1200, false, true, true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.width);
        EXPECT_EQ(Breakpoints::isCompact(c.width), c.compact);
        EXPECT_EQ(Breakpoints::isMediumOrWider(c.width), c.mediumOrWider);
        EXPECT_EQ(Breakpoints::isWide(c.width), c.wide);
    }
}

TEST(Breakpoints, UnboundedConstraintsCountAsWide)
{
    const AppBoxConstraintsX box{inf};
    EXPECT_FALSE(box.isCompact());
    EXPECT_TRUE(box.isMediumOrWider());
    EXPECT_TRUE(box.isWide());
    EXPECT_EQ(box.pagePadding(), QMarginsF(24, 24, 24, 24));
}

TEST(AppLayoutConstraints, DialogWidthForWindow)
{
    const std::pair<double, double> cases[] = {
        {0, 0},     {20, 0},     {599, 567}, {600, 420},  {800, 560},
        {899, 560}, {900, 540},  {1000, 600}, {1920, 640},
    };
    for (const auto& [window, expected] : cases) {
        SCOPED_TRACE(window);
        EXPECT_DOUBLE_EQ(AppLayoutConstraints::dialogWidthForWindow(window), expected);
    }
}

TEST(AppLayoutConstraints, DialogWidthOfNonFiniteWindowIsUsable)
{
    EXPECT_DOUBLE_EQ(AppLayoutConstraints::dialogWidthForWindow(nan), 640);
    EXPECT_DOUBLE_EQ(AppLayoutConstraints::dialogWidthForWindow(inf), 640);
}

TEST(AppLayoutConstraints, SidePanelWidths)
{
    EXPECT_DOUBLE_EQ(AppLayoutConstraints::listSidePanelWidth(800), 240);
    EXPECT_DOUBLE_EQ(AppLayoutConstraints::listSidePanelWidth(1000), 260);
    EXPECT_DOUBLE_EQ(AppLayoutConstraints::listSidePanelWidth(1500), 320);
    EXPECT_DOUBLE_EQ(AppLayoutConstraints::toolSidePanelWidth(900), 300);
    EXPECT_DOUBLE_EQ(AppLayoutConstraints::toolSidePanelWidth(1100), 330);
    EXPECT_DOUBLE_EQ(AppLayoutConstraints::toolSidePanelWidth(1400), 380);
}

TEST(AppLayoutConstraints, SidePanelTests)
{
    EXPECT_FALSE(AppLayoutConstraints::canUseToolSidePanel(899));
    EXPECT_TRUE(AppLayoutConstraints::canUseToolSidePanel(900));
    EXPECT_FALSE(AppLayoutConstraints::canUseToolSidePanel(900, 100));
    EXPECT_FALSE(AppLayoutConstraints::canUseToolSidePanel(nan));

    EXPECT_FALSE(AppLayoutConstraints::canUseAdaptiveSidePanel(899));
    EXPECT_TRUE(AppLayoutConstraints::canUseAdaptiveSidePanel(900));
    EXPECT_FALSE(AppLayoutConstraints::canUseAdaptiveSidePanel(950, 0, 420, 700));
    EXPECT_TRUE(AppLayoutConstraints::canUseAdaptiveSidePanel(1000, 0, 420, 700));
}

TEST(AppLayoutConstraints, GridCrossAxisCount)
{
    EXPECT_EQ(AppLayoutConstraints::gridCrossAxisCount(250), 1);
    EXPECT_EQ(AppLayoutConstraints::gridCrossAxisCount(899), 2);
    EXPECT_EQ(AppLayoutConstraints::gridCrossAxisCount(1199), 3);
    EXPECT_EQ(AppLayoutConstraints::gridCrossAxisCount(5000), 4);
    EXPECT_EQ(AppLayoutConstraints::gridCrossAxisCount(1300, 6, 200), 6);
    // Non-finite or nonsensical input never reaches an undefined float-to-int conversion.
    EXPECT_EQ(AppLayoutConstraints::gridCrossAxisCount(inf), 4);
    EXPECT_EQ(AppLayoutConstraints::gridCrossAxisCount(nan), 1);
    EXPECT_EQ(AppLayoutConstraints::gridCrossAxisCount(-50), 1);
    EXPECT_EQ(AppLayoutConstraints::gridCrossAxisCount(900, 4, 0), 1);
}

TEST(AppLayoutConstraints, Paddings)
{
    EXPECT_EQ(AppLayoutConstraints::pagePadding(599), QMarginsF(16, 16, 16, 16));
    EXPECT_EQ(AppLayoutConstraints::pagePadding(600), QMarginsF(24, 24, 24, 24));
    EXPECT_EQ(AppLayoutConstraints::setupPagePadding(599), QMarginsF(16, 16, 16, 16));
    EXPECT_EQ(AppLayoutConstraints::setupPagePadding(600), QMarginsF(48, 48, 48, 48));
}

}  // namespace
}  // namespace tolvane
