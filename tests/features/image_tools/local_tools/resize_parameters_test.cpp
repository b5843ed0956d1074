/*
 * Pins the arithmetic behind the resize page: sides, presets, percentages, the file-size window
 * and the output size of each mode. These are pure calculations, so no picture is read or written.
 * Out-of-range numbers are pulled into range, while an unknown preset or an unusable size text
 * throws.
 */
#include "features/image_tools/local_tools/transform/image_resize_parameters.h"
#include "features/image_tools/local_tools/transform/image_resize_service.h"

#include "core/utils/app_errors.h"

#include <gtest/gtest.h>

namespace tolvane {
namespace {

TEST(ImageResizeParametersTest, DimensionsRoundHalfAwayAndStayInRange)
{
    EXPECT_EQ(ImageResizeParameters::clampDimension(0), 1);
    EXPECT_EQ(ImageResizeParameters::clampDimension(1000000), 999999);
    // A half rounds up to 3; zero and negative sides end at 1, and the top is 999999.
    EXPECT_EQ(ImageResizeParameters::clampDimension(2.5), 3);
    EXPECT_EQ(ImageResizeParameters::clampDimension(-4), 1);
}

TEST(ImageResizeParametersTest, PresetsPercentAndTypedSides)
{
    const ImageResizeDimensions fhd = ImageResizeParameters::fromPreset("fhd");
    EXPECT_EQ(fhd.width, 1920);
    EXPECT_EQ(fhd.height, 1080);
    EXPECT_THROW(ImageResizeParameters::fromPreset("8k"), ArgumentError);

    // The percentage is pulled into 10 to 200, so 5 becomes 10 and 250 becomes 200; a side of 0
    // still comes out as 1.
    const ImageResizeDimensions none = ImageResizeParameters::fromPercent(0, 0, 5);
    EXPECT_EQ(none.width, 1);
    EXPECT_EQ(none.height, 1);
    EXPECT_DOUBLE_EQ(none.percent, 10);
    EXPECT_DOUBLE_EQ(ImageResizeParameters::fromPercent(100, 100, 250).percent, 200);

    // With the ratio locked the typed 600 is replaced: 960 / 1920 = 0.5 and 1080 × 0.5 = 540.
    const ImageResizeDimensions locked = ImageResizeParameters::fromWidth(960, 600, true, 1920, 1080);
    EXPECT_EQ(locked.width, 960);
    EXPECT_EQ(locked.height, 540);
    EXPECT_DOUBLE_EQ(locked.percent, 50);
    // Unlocked, the typed height stays, and the percentage still follows the width.
    const ImageResizeDimensions free = ImageResizeParameters::fromWidth(960, 600, false, 1920, 1080);
    EXPECT_EQ(free.height, 600);
    EXPECT_DOUBLE_EQ(free.percent, 50);
    // The height leads here: 540 / 1080 = 0.5 gives 960, and the typed 10 is dropped.
    const ImageResizeDimensions byHeight = ImageResizeParameters::fromHeight(540, 10, true, 1920, 1080);
    EXPECT_EQ(byHeight.width, 960);
    EXPECT_EQ(ImageResizeParameters::fromWidth(2000000, 600, true, 1920, 1080).width, 999999);
}

TEST(ImageResizeParametersTest, FileSizeWindowFromKiBTexts)
{
    // Blanks around the number are ignored, 10 × 1024 = 10240, and an empty text leaves that side
    // unbounded.
    const ImageResizeFileSizeRange minOnly = ImageResizeFileSizeRange::fromKiB(" 10 ", "");
    EXPECT_EQ(minOnly.minimumBytes, 10240);
    EXPECT_FALSE(minOnly.maximumBytes);

    struct Case {
        const char* minimum;
        const char* maximum;
        const char* message;
    };
    // Where both texts are bad, as in "x" and "0", the minimum is reported.
    const Case cases[] = {
        {"", "", "请至少填写一个文件体积边界"},
        {"0", "", "最小体积必须是大于 0 的整数"},
        {"x", "0", "最小体积必须是大于 0 的整数"},
        {"", "1.5", "最大体积必须是大于 0 的整数"},
        {"20", "10", "最小体积不能大于最大体积"},
    };
    for (const Case& c : cases) {
        try {
            ImageResizeFileSizeRange::fromKiB(c.minimum, c.maximum);
            // Reached only when nothing was thrown.
            ADD_FAILURE() << c.minimum << " / " << c.maximum;
        } catch (const FormatError& error) {
            EXPECT_EQ(error.message(), QString::fromUtf8(c.message)) << c.minimum << " / " << c.maximum;
        }
    }
}

TEST(ImageResizeParametersTest, FitScalesIntoTheBoxFillAndStretchTakeIt)
{
    EXPECT_EQ(ImageResizeService::outputDimensions(ResizeMode::fit, 4000, 3000, 800, 600), QSize(800, 600));
    // The smaller factor wins: min(800 / 400, 800 / 300) = 2, so a small picture is enlarged to
    // 800 × 600.
    EXPECT_EQ(ImageResizeService::outputDimensions(ResizeMode::fit, 400, 300, 800, 800), QSize(800, 600));
    // Without a known source size there is no ratio to keep, and the box itself is returned.
    EXPECT_EQ(ImageResizeService::outputDimensions(ResizeMode::fit, 0, 0, 800, 600), QSize(800, 600));
    EXPECT_EQ(ImageResizeService::outputDimensions(ResizeMode::fill, 4000, 3000, 800, 800), QSize(800, 800));
    EXPECT_EQ(ImageResizeService::outputDimensions(ResizeMode::stretch, 10, 10, 30, 20), QSize(30, 20));
}

}  // namespace
}  // namespace tolvane
