// The Linux desktop's pure rules: capture size, pointer points, wheel clicks, modifiers and
// application identities.
#include <cmath>

#include <gtest/gtest.h>

#include "runtime/computer/driver/linux/linux_environment.h"
#include "runtime/computer/driver/linux/pointer_gate.h"
#include "runtime/computer/driver/linux/window_capture.h"

namespace computer::linux_desktop {
namespace {

// The scale is 2, or less where the width would pass 2048, and fractions round up. For 3000x2000
// the scale is 2048/3000, so the height of 1365.33 becomes 1366. A 4096x3 window is halved, and
// its height of 1.5 becomes 2.
TEST(LinuxCaptureRulesTest, WindowsAreTakenAtTwiceTheirSizeUpTo2048Pixels)
{
    struct Case {
        double width, height;
        PictureSize expected;
    };
    for (const Case& c : {Case{800, 600, {1600, 1200}}, Case{1440, 900, {2048, 1280}}, Case{1024, 10, {2048, 20}},
             Case{1, 1, {2, 2}}, Case{4096, 3, {2048, 2}}, Case{3000, 2000, {2048, 1366}}}) {
        EXPECT_EQ(captureSize(c.width, c.height), c.expected) << c.width << "x" << c.height;
    }
}

// One red and one blue pixel become two rows of red, red, blue, blue, 12 bytes each. Colors are
// repeated, never blended.
TEST(LinuxCaptureRulesTest, ResamplingDoublesEachPixel)
{
    const Pixels source{2, 1, {255, 0, 0, 0, 0, 255}};
    const Pixels doubled = resample(source, {4, 2});
    ASSERT_EQ(doubled.rgb.size(), 4u * 2 * 3);
    const std::vector<uint8_t> row{255, 0, 0, 255, 0, 0, 0, 0, 255, 0, 0, 255};
    EXPECT_EQ(std::vector<uint8_t>(doubled.rgb.begin(), doubled.rgb.begin() + 12), row);
    EXPECT_EQ(std::vector<uint8_t>(doubled.rgb.begin() + 12, doubled.rgb.end()), row);
}

// The fraction is taken of the full size, then held half a pixel inside each edge. A y fraction of
// 0.25 gives 50 + 75 = 125, while an x fraction of 1 gives 500, pulled back to 499.5.
TEST(LinuxPointerRulesTest, FractionsMapHalfAPixelInsideTheWindow)
{
    const WindowBounds window{100, 50, 400, 300};
    struct Case {
        double fx, fy, x, y;
    };
    for (const Case& c : {Case{0, 0, 100.5, 50.5}, Case{1, 1, 499.5, 349.5}, Case{0.5, 0.25, 300, 125}}) {
        const std::optional<ScreenPoint> p = pointerPoint(window, c.fx, c.fy);
        ASSERT_TRUE(p) << c.fx << "," << c.fy;
        EXPECT_DOUBLE_EQ(p->x, c.x);
        EXPECT_DOUBLE_EQ(p->y, c.y);
    }
    EXPECT_FALSE(pointerPoint(window, -0.01, 0));
    EXPECT_FALSE(pointerPoint(window, 0, 1.01));
    // NaN compares false with everything, so a check for values below 0 or above 1 alone would let
    // it through.
    EXPECT_FALSE(pointerPoint(window, NAN, 0));
    EXPECT_FALSE(pointerPoint({}, 0.5, 0.5)) << "no captured window";
    // A window half a pixel wide has no room for the margin at both edges.
    EXPECT_FALSE(pointerPoint({0, 0, 0.5, 10}, 0.5, 0.5));
    EXPECT_FALSE(pointerPoint({INFINITY, 0, 10, 10}, 0.5, 0.5));
}

TEST(LinuxPointerRulesTest, ScrollDeltasRoundHalfAwayFromZeroIntoWheelClicks)
{
    struct Case {
        double dx, dy;
        WheelClicks vertical, horizontal;
    };
    for (const Case& c : {Case{0.4, -0.4, {}, {}}, Case{0.5, 0, {}, {7, 1}}, Case{-0.5, 0, {}, {6, 1}},
             Case{0, 1, {5, 1}, {}}, Case{0, -40, {4, 1}, {}}, Case{0, 41, {5, 2}, {}}, Case{-100, 120, {5, 3}, {6, 3}}}) {
        const auto [vertical, horizontal] = wheelClicks(c.dx, c.dy);
        EXPECT_EQ(vertical, c.vertical) << c.dx << "," << c.dy;
        EXPECT_EQ(horizontal, c.horizontal) << c.dx << "," << c.dy;
    }
}

TEST(LinuxPointerRulesTest, ModifierKeysBuildTheMask)
{
    EXPECT_EQ(modifierMask({}), 0u);
    EXPECT_EQ(modifierMask({"CONTROL"}), 1u);
    EXPECT_EQ(modifierMask({"SHIFT", "ALT"}), 6u);
    // The keys are named in a different order here, which must not change the mask.
    EXPECT_EQ(modifierMask({"META", "CONTROL", "SHIFT", "ALT"}), 15u);
}

TEST(LinuxIdentityTest, IdentitiesAreTwoTo127SafeCharacters)
{
    EXPECT_TRUE(validIdentity("ab"));
    EXPECT_TRUE(validIdentity("computer-linux-test-app"));
    EXPECT_TRUE(validIdentity("org.example.Notes2"));
    EXPECT_TRUE(validIdentity(std::string(127, 'a')));
    // Hyphens and dots are accepted inside a name but not at its start. The last entry holds a
    // non-ASCII letter.
    for (const std::string bad : {"a", "", "-ab", ".ab", "a_b", "a b", "a/b", "a\xc3\xa9"})
        EXPECT_FALSE(validIdentity(bad)) << bad;
    EXPECT_FALSE(validIdentity(std::string(128, 'a')));
}

} // namespace
} // namespace computer::linux_desktop
