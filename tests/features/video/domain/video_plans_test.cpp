/*
 * Pins the calculations behind the trim, split, crop and naming choices. Each is a free function
 * that takes plain values and returns a plan, a rectangle, a range or a path, so no page or video
 * file is needed. The split tests also cover a second step, in which a plan made from whole
 * seconds is stretched to the exact length. Most cases sit on a limit, with the nearest refused
 * value beside the last accepted one where there is a limit to cross.
 */
#include "features/video/domain/trim_quick_ranges.h"
#include "features/video/domain/video_crop_parameters.h"
#include "features/video/domain/video_output_names.h"
#include "features/video/domain/video_split_segments.h"

#include <gtest/gtest.h>

namespace tolvane::video_tools {
namespace {

using namespace std::chrono;

TEST(TrimQuickRanges, ShortLimitsUseWholeSecondsAndTheEndsUseTheExactLength)
{
    // Half a second over 25 s tells the two lengths apart: a limit longer than the video falls
    // back to the whole 25 s, while the ranges that run to the end use 25.5 s.
    const Micros total = milliseconds(25500);
    const std::vector<std::tuple<TrimQuickRange, Micros, Micros>> cases{
        {TrimQuickRange::first10s, Micros::zero(), seconds(10)},
        {TrimQuickRange::first30s, Micros::zero(), seconds(25)},
        {TrimQuickRange::first1m, Micros::zero(), seconds(25)},
        {TrimQuickRange::last30s, Micros::zero(), total},
        {TrimQuickRange::all, Micros::zero(), total},
    };
    for (const auto& [range, start, end] : cases) {
        const auto [gotStart, gotEnd] = trimQuickRange(range, total);
        EXPECT_EQ(gotStart, start) << int(range);
        EXPECT_EQ(gotEnd, end) << int(range);
    }
    // Longer than the limits: the first ten seconds stay ten even on a short video, the last 30 s
    // start 30 s before the whole seconds.
    EXPECT_EQ(trimQuickRange(TrimQuickRange::first10s, seconds(4)).second, Micros(seconds(10)));
    // 95.7 s is cut to 95 s first, and 95 - 30 = 65.
    EXPECT_EQ(trimQuickRange(TrimQuickRange::last30s, milliseconds(95700)).first, Micros(seconds(65)));
    EXPECT_EQ(trimQuickRange(TrimQuickRange::first1m, seconds(95)).second, Micros(seconds(60)));
}

TEST(VideoSplitSegments, PlansForEachMode)
{
    using Plan = std::vector<SplitPiece>;
    // The arguments are the split points, the mode, the piece count, the piece length and the
    // total length in seconds. Each mode reads just its own: here the count of 3 and the length of
    // 60 have no effect.
    EXPECT_EQ(buildVideoSplitSegments({60, 120}, "custom", 3, 60, 150), (Plan{{0, 60}, {60, 60}, {120, 30}}));
    // Points at 0, at the end and beyond, and repeats, are dropped; the rest is sorted.
    EXPECT_EQ(buildVideoSplitSegments({120, 0, 60, 60, 150, 200}, "custom", 3, 60, 150),
              (Plan{{0, 60}, {60, 60}, {120, 30}}));
    EXPECT_EQ(buildVideoSplitSegments({}, "custom", 3, 60, 50), (Plan{{0, 50}}));
    EXPECT_EQ(buildVideoSplitSegments({}, "duration", 3, 60, 125), (Plan{{0, 60}, {60, 60}, {120, 5}}));
    // An exact multiple ends with a full piece and adds no empty one after it.
    EXPECT_EQ(buildVideoSplitSegments({}, "duration", 3, 60, 120), (Plan{{0, 60}, {60, 60}}));
    // A zero total, a zero piece length and a zero count each give an empty plan, so none of them
    // leads to a division by zero or an endless loop.
    EXPECT_TRUE(buildVideoSplitSegments({}, "duration", 3, 60, 0).empty());
    EXPECT_TRUE(buildVideoSplitSegments({}, "duration", 3, 0, 100).empty());
    EXPECT_TRUE(buildVideoSplitSegments({}, "count", 0, 60, 100).empty());

    // Counted pieces keep their fractions, 125 / 3 being about 41.67 s, so that three equal pieces
    // fill the whole length.
    const Plan thirds = buildVideoSplitSegments({}, "count", 3, 60, 125);
    ASSERT_EQ(thirds.size(), 3u);
    EXPECT_DOUBLE_EQ(thirds[1].startSeconds, 125.0 / 3);
    EXPECT_DOUBLE_EQ(thirds[2].durationSeconds, 125.0 / 3);
}

TEST(VideoSplitSegments, AnUnknownModeIsRefusedWithItsMessage)
{
    // FAIL is reached only if the call returns normally. The message is fixed text, and the
    // refused mode travels separately in the error.
    try {
        buildVideoSplitSegments({}, "halves", 2, 60, 100);
        FAIL() << "no error";
    } catch (const UnsupportedSplitMode& error) {
        EXPECT_EQ(QString::fromUtf8(error.what()), QStringLiteral("不支持的视频分割模式"));
        EXPECT_EQ(error.mode(), QStringLiteral("halves"));
    }
}

TEST(VideoSplitSegments, TheLastPieceReachesTheExactEnd)
{
    // The plan is built from 125 whole seconds as 60, 60 and 5. Stretching to 125.7 changes the
    // last length to 5.7 and leaves the pieces before it alone.
    auto plan = buildVideoSplitSegments({}, "duration", 3, 60, 125);
    extendLastPieceTo(plan, 125.7);
    ASSERT_EQ(plan.size(), 3u);
    EXPECT_EQ(plan[1], (SplitPiece{60, 60}));
    EXPECT_DOUBLE_EQ(plan[2].startSeconds, 120);
    // 125.7 - 120 is not exactly 5.7 in binary, hence the tolerance.
    EXPECT_NEAR(plan[2].durationSeconds, 5.7, 1e-9);
    // A plan that already reaches the end is left alone.
    auto custom = buildVideoSplitSegments({60, 120}, "custom", 3, 60, 150);
    extendLastPieceTo(custom, 150);
    EXPECT_EQ(custom.back(), (SplitPiece{120, 30}));
}

TEST(VideoCropParameters, PresetsAreCentredEvenAndInsideTheFrame)
{
    struct Case {
        int w, h;
        const char* ratio;
        CropRect expected;
    };
    // Cut sides come out even and the rest is shared equally between both edges. For 9:16 in
    // 1920x1080, 1080 * 9 / 16 = 607.5 becomes 608 and x is (1920 - 608) / 2 = 656. For 720x480,
    // 405 becomes 404 and y is 38.
    const std::vector<Case> cases{
        {1920, 1080, "original", {0, 0, 1920, 1080}}, {1920, 1080, "16:9", {0, 0, 1920, 1080}},
        {1920, 1080, "4:3", {240, 0, 1440, 1080}},    {1920, 1080, "1:1", {420, 0, 1080, 1080}},
        {1920, 1080, "9:16", {656, 0, 608, 1080}},    {1920, 1080, "21:9", {0, 129, 1920, 822}},
        {1080, 1920, "16:9", {0, 656, 1080, 608}},    {1080, 1920, "4:3", {0, 0, 1080, 1920}},
        {1080, 1920, "9:16", {0, 0, 1080, 1920}},     {1080, 1920, "21:9", {0, 729, 1080, 462}},
        {2560, 1080, "16:9", {0, 0, 2560, 1080}},     {2560, 1080, "4:3", {560, 0, 1440, 1080}},
        {720, 480, "16:9", {0, 38, 720, 404}},
    };
    // Unlike any expected preset result, so a preset that let the current rectangle through would
    // show. Only "custom" returns it unchanged.
    const CropRect current{1, 2, 3, 4};
    for (const auto& c : cases) {
        // The function takes the height before the width, the reverse of acceptsCropValue below.
        // Swapped arguments would still compile.
        EXPECT_EQ(videoCropParametersForRatio(current, c.h, c.w, QString::fromUtf8(c.ratio)), c.expected)
            << c.w << "x" << c.h << " " << c.ratio;
    }
    EXPECT_EQ(videoCropParametersForRatio(current, 1080, 1920, "custom"), current);
}

TEST(VideoCropParameters, CustomValuesStayInsideTheFrameOnBothAxes)
{
    const CropRect rect{100, 50, 1000, 500};
    struct Case {
        CropField field;
        int value;
        bool accepted;
    };
    // Each value is judged against the other fields as they stand: the width may reach 1920 - 100
    // = 1820, the height 1080 - 50 = 1030, x 1920 - 1000 = 920 and y 1080 - 500 = 580.
    const std::vector<Case> cases{
        {CropField::width, 1820, true},  {CropField::width, 1900, false}, {CropField::width, 0, false},
        {CropField::height, 1030, true}, {CropField::height, 1031, false}, {CropField::x, 920, true},
        {CropField::x, 921, false},      {CropField::x, -1, false},        {CropField::y, 580, true},
        {CropField::y, 581, false},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(acceptsCropValue(rect, 1920, 1080, c.field, c.value), c.accepted) << int(c.field) << " " << c.value;
    }
}

TEST(VideoOutputNames, SuffixesRotationsAndSpeeds)
{
    // The suffix goes before the last dot only, and the extension keeps its case. A name without
    // an extension gets no dot, and a folder given as third argument replaces the input's own.
    EXPECT_EQ(suffixedOutputPath("/v/clip.MOV", "_trimmed"), QStringLiteral("/v/clip_trimmed.MOV"));
    EXPECT_EQ(suffixedOutputPath("/v/clip", "_trimmed"), QStringLiteral("/v/clip_trimmed"));
    EXPECT_EQ(suffixedOutputPath("/v/a.tar.mkv", "_cropped", "/out"), QStringLiteral("/out/a.tar_cropped.mkv"));
    EXPECT_EQ(rotateOutputPath("/v/clip.mp4", 90, false, false), QStringLiteral("/v/clip_rotate90.mp4"));
    EXPECT_EQ(rotateOutputPath("/v/clip.mp4", 0, true, false), QStringLiteral("/v/clip_hflip.mp4"));
    EXPECT_EQ(rotateOutputPath("/v/clip.mp4", 0, false, true), QStringLiteral("/v/clip_vflip.mp4"));
    EXPECT_EQ(rotateOutputPath("/v/clip.mp4", 270, true, true), QStringLiteral("/v/clip_rotate270_hflip.mp4"));
    EXPECT_EQ(speedOutputPath("/v/clip.mp4", 1.5), QStringLiteral("/v/clip_speed1.5x.mp4"));
    // A whole factor keeps one decimal, and 0.25 keeps both of its own.
    EXPECT_EQ(speedOutputPath("/v/clip.mp4", 2.0), QStringLiteral("/v/clip_speed2.0x.mp4"));
    EXPECT_EQ(speedOutputPath("/v/clip.mp4", 0.25), QStringLiteral("/v/clip_speed0.25x.mp4"));
}

}  // namespace
}  // namespace tolvane::video_tools
