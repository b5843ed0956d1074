/*
 * Checks the arithmetic behind watermarks without reading or writing a picture: how position keys
 * are parsed, where a mark is placed, which bitmap font a size selects, which outline colour goes
 * with a text colour, and how large an image mark becomes. The expected values are exact, so a
 * change in rounding or in a threshold shows up here first.
 */
#include "features/image_tools/services/watermark/watermark_glyph_font.h"
#include "features/image_tools/services/watermark/watermark_layout.h"
#include "features/image_tools/services/watermark/watermark_renderer.h"

#include <gtest/gtest.h>

namespace tolvane {
namespace {

TEST(WatermarkLayoutTest, KeysParseExactlyAndUnknownTextIsBottomRight)
{
    EXPECT_EQ(WatermarkLayout::parseKey("top_left"), WatermarkPosition::topLeft);
    EXPECT_EQ(WatermarkLayout::parseKey("tile"), WatermarkPosition::tile);
    EXPECT_EQ(WatermarkLayout::parseKey("middle_right"), WatermarkPosition::middleRight);
    // Matching is case-sensitive and needs the whole key, so these all fall back to bottom right.
    for (const char* other : {"Bottom_Right", "middle", "", "TOP_LEFT"}) {
        EXPECT_EQ(WatermarkLayout::parseKey(other), WatermarkPosition::bottomRight) << other;
    }
    EXPECT_EQ(WatermarkLayout::textOf(WatermarkPosition::bottomCenter), "WatermarkPosition.bottomCenter");
    EXPECT_EQ(positionToAlignment("top_left"), QPointF(-1, -1));
    // Tiling has no anchor and reports the centre, while an unknown key takes the bottom-right
    // corner (1, 1).
    EXPECT_EQ(positionToAlignment("tile"), QPointF(0, 0));
    EXPECT_EQ(positionToAlignment("nowhere"), QPointF(1, 1));
}

TEST(WatermarkLayoutTest, OffsetsFollowTheAnchorAndStayInsideTheImage)
{
    struct Case {
        WatermarkPosition position;
        int imageW, imageH, markW, markH;
        WatermarkOffset expected;
    };
    // Bottom right is 1000 - 100 - 20 = 880 and 800 - 24 - 20 = 756. Centring ignores the margins
    // and rounds down: (1000 - 101) / 2 = 449.5 gives 449. A negative offset becomes 0, as in 100
    // - 300 - 20 = -220.
    const Case cases[] = {
        {WatermarkPosition::bottomRight, 1000, 800, 100, 24, {880, 756}},
        {WatermarkPosition::topLeft, 1000, 800, 100, 24, {20, 20}},
        {WatermarkPosition::center, 1000, 800, 101, 25, {449, 387}},
        {WatermarkPosition::topRight, 100, 80, 300, 24, {0, 20}},      // wider than the image
        {WatermarkPosition::bottomCenter, 100, 10, 20, 30, {40, 0}},   // taller than the image
        {WatermarkPosition::middleLeft, 1000, 800, 100, 24, {20, 388}},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(WatermarkLayout::offsetFor(c.imageW, c.imageH, c.markW, c.markH, 20, 20, c.position), c.expected)
            << WatermarkLayout::textOf(c.position).toStdString();
    }
}

TEST(WatermarkLayoutTest, FontSizeChoosesTheBitmapFont)
{
    // Sizes up to 18 use the 14 font, 19 to 36 the 24 and larger ones the 48; the pairs sit on
    // both sides of each limit.
    const std::pair<int, int> choices[] = {{12, 14}, {18, 14}, {19, 24}, {36, 24}, {37, 48}, {72, 48}};
    for (const auto& [size, nominal] : choices) {
        EXPECT_EQ(WatermarkGlyphFont::nominalSizeFor(size), nominal) << size;
        EXPECT_EQ(WatermarkGlyphFont::forFontSize(size).nominalSize(), nominal);
    }
    const WatermarkGlyphFont& font = WatermarkGlyphFont::forFontSize(24);
    ASSERT_TRUE(font.loaded());
    ASSERT_NE(font.glyph(u'A'), nullptr);
    EXPECT_GT(font.glyph(u'A')->advance, 0);
    // Chinese comes from the CJK face, one em wide, on the Latin face's baseline.
    const WatermarkGlyphFont::Glyph* water = font.glyph(U'水');
    ASSERT_NE(water, nullptr);
    EXPECT_GT(water->advance, 16);
    EXPECT_GT(water->mask.height(), 12);
    // The width is the plain sum of the advances, with no kerning.
    EXPECT_EQ(watermarkTextWidth(font, QStringLiteral("水印")), water->advance + font.glyph(U'印')->advance);
    // Characters in no face (private use) count as h each, so the text is placed as if present.
    EXPECT_EQ(font.glyph(U'\uE000'), nullptr);
    // Two characters without a glyph at nominal size 24 make 2 * 24 = 48.
    EXPECT_EQ(watermarkTextWidth(font, QStringLiteral("\uE000\uE001")), 48);
}

TEST(WatermarkLayoutTest, OutlineContrastsWithTheTextColour)
{
    EXPECT_EQ(watermarkOutlineColor(255, 255, 255), qRgb(0, 0, 0));
    EXPECT_EQ(watermarkOutlineColor(0, 0, 0), qRgb(255, 255, 255));
    // Black needs a brightness above 128, so 128 itself still gets white.
    EXPECT_EQ(watermarkOutlineColor(128, 128, 128), qRgb(255, 255, 255));  // exactly 128
    EXPECT_EQ(watermarkOutlineColor(129, 129, 129), qRgb(0, 0, 0));
}

TEST(WatermarkLayoutTest, MarksScaleByWidthAndNeverVanish)
{
    EXPECT_EQ(scaledWatermarkSize(1000, QSize(400, 100), 0.2), QSize(200, 50));
    // The width is 1000 * 0.25 = 250 and the height 250 * 100 / 300 = 83.3, rounded to 83.
    EXPECT_EQ(scaledWatermarkSize(1000, QSize(300, 100), 0.25), QSize(250, 83));
    // The width 3 * 0.05 = 0.15 would round to 0, so both sides are held at 1 or more.
    EXPECT_EQ(scaledWatermarkSize(3, QSize(100, 10), 0.05), QSize(1, 1));
}

}  // namespace
}  // namespace tolvane
