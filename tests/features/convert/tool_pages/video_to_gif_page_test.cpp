/*
 * Covers the GIF page from its pure text and range helpers up to whole runs against a fake node
 * agent. Picking a file first probes the video; the length found there bounds the time range, and
 * the size found there feeds the preview. A run then sends the chosen segment and settings, and
 * its outcome or failure stays on the page. Calls held at a gate show what clearing or closing
 * does in mid run, and the last test reads the page's texts in English.
 */
#include "features/convert/presentation/video_to_gif/video_to_gif_page.h"

#include "features/image_tools/presentation/widgets/kit_controls.h"

#include "node_agent_page_fixture.h"

#include "testing/themed_placement/shown_texts.h"

#include "core/i18n/i18n_service.h"
#include "core/services/error_record.h"

#include <QApplication>

namespace tolvane::test {
namespace {

using tolvane::testing::waitForTask;
namespace cvt = brivanta::facade::convert;
namespace vid = brivanta::facade::video;

TEST(VideoToGifTextsTest, TimesRangesAndPreview)
{
    // Fractions are cut, not rounded, so 75.9 reads 01:15. Minutes do not roll over into hours:
    // 3725 = 62 × 60 + 5 gives 62:05.
    const std::pair<double, const char*> times[] = {{0, "00:00"}, {75.9, "01:15"}, {3725, "62:05"}};
    for (const auto& [seconds, text] : times) {
        EXPECT_EQ(formatTimelineTime(seconds), text) << seconds;
    }
    // start, duration, video → end, maximum start, maximum duration, divisions
    const std::tuple<double, double, double, double, double, double, int> ranges[] = {
        {0, 3, 3, 3, 0, 3, 3}, {0, 30, 200, 30, 170, 30, 29}, {0, 5, 12, 5, 7, 12, 12}, {10, 5, 12, 12, 7, 12, 12}};
    for (const auto& [s, d, v, end, maxStart, maxDuration, divisions] : ranges) {
        // The end is start plus duration, cut at the video's length: 10 + 5 = 15 becomes 12 in the
        // last case. The maximum start is video minus duration, as in 200 - 30 = 170, and the
        // maximum duration is the video's length up to 30 seconds.
        const TimelineRanges r = timelineRanges(s, d, v);
        EXPECT_DOUBLE_EQ(r.end, end) << v;
        EXPECT_DOUBLE_EQ(r.maxStart, maxStart) << v;
        EXPECT_DOUBLE_EQ(r.maxDuration, maxDuration) << v;
        EXPECT_EQ(r.durationDivisions, divisions) << v;
    }
    // At 480 wide a 1280 × 720 video gets 480 × 720 / 1280 = 270 rows, and 5 seconds at 15 FPS
    // make 75 frames.
    EXPECT_EQ(gifPreviewRows(5, {}, QSize(1280, 720)), (PreviewRows{{"时长", "5 秒"},
                                                                    {"尺寸", "480 × 270 px"},
                                                                    {"帧率", "15 FPS"},
                                                                    {"帧数", "约 75 帧"},
                                                                    {"颜色", "256 色"},
                                                                    {"预估大小", "约 2.3 MB"}}));
}

// The picture follows the video's own aspect at the chosen width, rounded as the scaler rounds;
// the estimate grows with pixels and frames and shrinks with fewer colours; a video of unknown size
// gives the width alone.
TEST(VideoToGifTextsTest, ThePreviewFollowsTheVideosSize)
{
    // Heights go to the nearest whole pixel: 240 × 263 / 351 = 179.8 gives 180, and 800 × 263 /
    // 351 = 599.4 gives 599. The estimates at 256 colours fit a quarter byte for each pixel of
    // each frame: 320 × 240 × 40 / 4 = 768000 bytes, or 750.0 KB. With 64 colours the same picture
    // comes to three quarters of that. A size of 0 × 0 counts as unknown, like no size at all.
    const struct {
        double seconds;
        VideoGifSettings settings;
        std::optional<QSize> video;
        const char* size;
        const char* estimate;
    } cases[] = {
        {4, {.width = 320, .fps = 10, .colors = 64}, QSize(320, 240), "320 × 240 px", "约 562.5 KB"},
        {4, {.width = 320, .fps = 10, .colors = 256}, QSize(320, 240), "320 × 240 px", "约 750.0 KB"},
        {2, {.width = 640, .fps = 24, .colors = 128}, QSize(640, 360), "640 × 360 px", "约 2.3 MB"},
        {1, {.width = 240, .fps = 12, .colors = 256}, QSize(351, 263), "240 × 180 px", "约 126.6 KB"},
        {1, {.width = 800, .fps = 12, .colors = 256}, QSize(351, 263), "800 × 599 px", "约 1.4 MB"},
        {5, {.width = 480, .fps = 15, .colors = 256}, QSize(1080, 1920), "480 × 853 px", "约 7.3 MB"},
        {5, {.width = 480, .fps = 15, .colors = 256}, std::nullopt, "宽 480 px", "未知"},
        {5, {.width = 480, .fps = 15, .colors = 256}, QSize(0, 0), "宽 480 px", "未知"},
    };
    for (const auto& c : cases) {
        const PreviewRows rows = gifPreviewRows(c.seconds, c.settings, c.video);
        SCOPED_TRACE(c.size);
        // Rows are read by position below, so the count has to hold first; row 1 is the size and
        // row 5 the estimate.
        ASSERT_EQ(rows.size(), 6);
        EXPECT_EQ(rows[1].second, QString::fromUtf8(c.size));
        EXPECT_EQ(rows[5].second, QString::fromUtf8(c.estimate));
    }
}

class VideoToGifPageTest : public NodeAgentPageFixture {
protected:
    VideoToGifPage* open() { return page = place(new VideoToGifPage(feedback, picker, video, {})); }
    void pick(const QString& path)
    {
        picker->files.append({path});
        waitForTask(page->pickFile());
    }

    VideoToGifPage* page = nullptr;
};

TEST_F(VideoToGifPageTest, ReadsTheLengthAndSendsTheSegment)
{
    writeBytes(dir.filePath("v/clip.mp4"));
    open();
    pick(dir.filePath("v/clip.mp4"));
    EXPECT_EQ(convert.videoInfo.getVideoInfo.requests().at(0).file_path(), dir.filePath("v/clip.mp4").toStdString());
    // No probe reply is queued in this test, so the length and size come from the fake service's
    // standing answer.
    EXPECT_DOUBLE_EQ(page->videoDurationSeconds(), 12.5);
    EXPECT_DOUBLE_EQ(page->durationSeconds(), 5);
    // The probe's 1280 × 720 gives the GIF its height.
    EXPECT_EQ(page->videoSize(), QSize(1280, 720));
    ASSERT_NE(page->preview(), nullptr);
    EXPECT_EQ(page->preview()->rows().value(1).second, "480 × 270 px");
    page->setWidth(320);
    EXPECT_EQ(page->preview()->rows().value(1).second, "320 × 180 px");
    page->setWidth(480);
    ASSERT_NE(page->timeline(), nullptr);

    // A duration past the end is refused; the badge follows the held values.
    page->setStartSeconds(10);
    // The slider's far end asks for more than the video has left after the start. The duration
    // keeps its 5 seconds; it is not shortened to fit.
    page->timeline()->moveDurationTo(page->timeline()->durationSlider()->maximum());
    EXPECT_DOUBLE_EQ(page->durationSeconds(), 5);
    page->setStartSeconds(6.5);
    page->setDurationSeconds(4);
    // The badge cuts fractions as well: 6.5 shows as 00:06 and 6.5 + 4 = 10.5 as 00:10.
    EXPECT_EQ(page->timeline()->badgeText(), "00:06 - 00:10 (4秒)");

    page->setWidth(640);
    page->setFps(24);
    page->setColors(128);
    page->setLoopCount(3);
    page->setOptimizePalette(false);
    picker->folders.append(dir.filePath("elsewhere"));
    waitForTask(page->pickOutputDir());
    convertToEnd(page);
    const auto request = convert.video.videoToGIF.requests().at(0);
    EXPECT_EQ(QString::fromStdString(request.output_file()), dir.filePath("v/clip.gif"));
    EXPECT_EQ(request.fps(), 24);
    EXPECT_EQ(request.width(), 640);
    // Only the width is sent. The height stays 0 although the probed size would give 360 for a
    // width of 640.
    EXPECT_EQ(request.height(), 0);
    EXPECT_DOUBLE_EQ(request.start_seconds(), 6.5);
    EXPECT_DOUBLE_EQ(request.duration_seconds(), 4);
    EXPECT_EQ(request.colors(), 128);
    EXPECT_EQ(request.loop_count(), 3);
    EXPECT_FALSE(request.optimize_palette());
    EXPECT_TRUE(succeeded(page));
    EXPECT_EQ(page->outputPath(), dir.filePath("v/clip.gif"));

    // The GIF now lying beside the video is kept; the next one takes a free name.
    convertToEnd(page);
    EXPECT_EQ(QString::fromStdString(convert.video.videoToGIF.requests().at(1).output_file()), dir.filePath("v/clip_1.gif"));
}

TEST_F(VideoToGifPageTest, UnknownLengthsAndFailures)
{
    writeBytes(dir.filePath("a.mov"));
    open();
    vid::GetVideoInfoResponse noDuration;
    noDuration.set_success(true);
    // Calling the mutable accessor makes the info message present but leaves its fields at zero.
    // The probe thus succeeds without a usable length or size; the length becomes 30 seconds and
    // the size stays unknown.
    noDuration.mutable_info();
    convert.videoInfo.getVideoInfo.pushSuccess(noDuration);
    pick(dir.filePath("a.mov"));
    EXPECT_DOUBLE_EQ(page->videoDurationSeconds(), 30);
    EXPECT_EQ(page->videoSize(), std::nullopt);
    ASSERT_NE(page->preview(), nullptr);
    EXPECT_EQ(page->preview()->rows().value(1).second, "宽 480 px");
    EXPECT_EQ(page->preview()->rows().value(5).second, "未知");
    // A probe that fails outright does not refuse the file either: the same 30 seconds stand in
    // for the length.
    convert.videoInfo.getVideoInfo.pushFailure(grpc::Status(grpc::StatusCode::UNAVAILABLE, "down"));
    pick(dir.filePath("a.mov"));
    EXPECT_DOUBLE_EQ(page->videoDurationSeconds(), 30);

    const auto reply = failedReply<cvt::VideoToGIFResponse>(brivanta::client::common::ERROR_CODE_INVALID_FORMAT, "bad");
    convert.video.videoToGIF.pushSuccess(reply);
    convertToEnd(page);
    // An error inside a delivered reply is shown by its public message alone; a failed gRPC
    // status, as in the next run, gets the page's own prefix.
    EXPECT_EQ(page->failure(), safePublicMessage(reply.error()));
    ASSERT_NE(page->timeline(), nullptr);
    EXPECT_TRUE(page->timeline()->isHidden()) << "the range is set before a run, not after it ended";

    convert.video.videoToGIF.pushFailure(grpc::Status(grpc::StatusCode::UNAVAILABLE, "down"));
    convertToEnd(page);
    EXPECT_TRUE(page->failure()->startsWith("GIF 生成失败: "));

    channels.channel.reset();
    convertToEnd(page);
    EXPECT_EQ(page->failure(), "node_agent 未连接，无法执行 Full 版视频转 GIF（需要 gRPC）");
    EXPECT_EQ(convert.video.videoToGIF.requests().size(), 2u);
    // All these failures were shown on the page itself, and none went out as feedback.
    EXPECT_EQ(feedbackMessage(), QString());
}

TEST_F(VideoToGifPageTest, ClearingDuringACallStillShowsItsOutcome)
{
    writeBytes(dir.filePath("a.mp4"));
    open();
    pick(dir.filePath("a.mp4"));
    auto gate = std::make_shared<ReplyGate>();
    cvt::VideoToGIFResponse ok;
    ok.set_success(true);
    convert.video.videoToGIF.push(UnaryReply<cvt::VideoToGIFResponse>::success(ok, gate));
    ASSERT_TRUE(page->startRun());
    // The clear below must meet a run that is under way. With the call held at the gate, the run
    // cannot end before the test lets it.
    ASSERT_TRUE(pumpUntil([&] { return gate->waiting() == 1; }));
    // A clear while the run goes is refused: the file stays for the outcome it is making.
    page->clearFile();
    EXPECT_EQ(page->chosenFile(), dir.filePath("a.mp4"));
    gate->open();
    waitForCallsToEnd(channels.channel);
    EXPECT_TRUE(succeeded(page));
    // The node agent named no file: the outcome is the name claimed for it.
    EXPECT_EQ(page->outputPath(), dir.filePath("a.gif"));

    // Closing the page instead drops the outcome.
    pick(dir.filePath("a.mp4"));
    // The first gate is already open and would let this reply straight through, so the second run
    // needs its own.
    auto held = std::make_shared<ReplyGate>();
    convert.video.videoToGIF.push(UnaryReply<cvt::VideoToGIFResponse>::success(ok, held));
    ASSERT_TRUE(page->startRun());
    ASSERT_TRUE(pumpUntil([&] { return held->waiting() == 1; }));
    // The page and the pointer to it are gone from here on. What remains is to let the held reply
    // finish, with no page left to take it.
    placed.reset();
    held->open();
    waitForCallsToEnd(channels.channel);
}

// In English the settings, the time range and the output preview read in English, also after a
// setting changes the preview.
TEST_F(VideoToGifPageTest, InEnglishTheSettingsAndPreviewShowNoChineseText)
{
    setEffectiveTranslationTable(waitForTask(I18nService::load(brivanta::common::LANGUAGE_EN_US)));
    // The table outlives the page, so it is taken back in a destructor, which also runs when a
    // failed ASSERT leaves the test early. Later tests would otherwise read English.
    struct TableReset {
        ~TableReset() { setEffectiveTranslationTable(nullptr); }
    } reset;
    writeBytes(dir.filePath("v/clip.mp4"));
    open();
    pick(dir.filePath("v/clip.mp4"));
    placed->view()->window()->resize(1280, 900);
    // The resize and the page's changes take effect through queued events, which have to run
    // before the shown texts are collected.
    QApplication::processEvents();
    // Comparing the joined texts with an empty string, rather than counting them, makes a failure
    // print the Chinese texts it found.
    EXPECT_EQ(chineseTextsShown(page).join(QStringLiteral(" | ")).toStdString(), "") << "picked";
    page->setFps(24);
    page->setLoopCount(3);
    QApplication::processEvents();
    EXPECT_EQ(chineseTextsShown(page).join(QStringLiteral(" | ")).toStdString(), "") << "changed";
    const QStringList texts = textsShown(page);
    // The three texts follow from the values held: 5 seconds at 24 FPS make 120 frames, the loop
    // count is 3, and the range is still the first 5 seconds.
    for (const char* seen : {"about 120", "3×", "00:00 - 00:05 (5 s)"}) {
        EXPECT_TRUE(texts.contains(QString::fromUtf8(seen))) << seen << ": " << texts.join(" | ").toStdString();
    }
    EXPECT_TRUE(saveTestScreenshot(placed->frame(), QStringLiteral("convert_video_to_gif_en.png")));
}

}  // namespace
}  // namespace tolvane::test
