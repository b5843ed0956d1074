/*
 * Drives the trim page from choosing a video to the end of a run, against the fake services of the
 * fixture. A test opens the page and scripts the picker; choosing a file asks for its length,
 * which sets the range, and a run sends a clip request whose reply becomes the feedback message.
 * Replies are queued on the fakes before the action that asks for them, and a gate holds one back
 * when a test needs to act during a call. One test works on the range selector alone, without page
 * or services.
 */
#include "features/video/presentation/pages/video_trim/video_trim_page.h"

#include "features/video/presentation/pages/video_trim/time_range_selector.h"
#include "core/widgets/tool_page/overlay_focus_boundary.h"
#include "core/widgets/tool_page/tool_page_frame.h"
#include "video_page_fixture.h"

#include "core/async/guarded_launch.h"
#include "core/widgets/tool_page/tool_run_button.h"
#include "core/widgets/theme/scheme_color_of.h"

#include <QLabel>
#include <QPushButton>
#include <QSlider>

namespace tolvane {
namespace {

using namespace std::chrono;
using Micros = std::chrono::microseconds;
using tolvane::testing::waitForTask;
namespace vd = brivanta::facade::video;

class VideoTrimPageTest : public test::VideoPageFixture {
protected:
    VideoTrimPage* open()
    {
        page = place(new VideoTrimPage(context()));
        return page;
    }
    // Needs open() first, since page is null until then. The picker's answer is set before
    // pickFile asks for it, and the wait covers the reading of the video's length.
    void choose(const QString& path)
    {
        picker->files = {{path}};
        waitForTask(page->pickFile());
    }

    // Belongs to the current placement and dangles once placed is reset or another page is placed.
    VideoTrimPage* page = nullptr;
};

// Once a video is chosen its block shows the file's name and size over a preview strip, and its
// button to choose again asks for another video, which then takes the first one's place.
TEST_F(VideoTrimPageTest, TheChosenVideosBlockNamesItAndChoosesAgain)
{
    open();
    EXPECT_EQ(page->findChild<QWidget*>(QStringLiteral("video_file_name")), nullptr);
    choose(input());
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    auto* name = page->findChild<QWidget*>(QStringLiteral("video_file_name"));
    ASSERT_NE(name, nullptr);
    EXPECT_EQ(name->property("text").toString(), QStringLiteral("clip.mp4"));
    bool sizeShown = false;
    for (const QLabel* label : name->parentWidget()->findChildren<QLabel*>()) {
        // The fixture's input() writes 1000 bytes, and the size is shown in plain bytes.
        sizeShown = sizeShown || label->text() == QStringLiteral("1000 B");
    }
    EXPECT_TRUE(sizeShown);
    auto* strip = page->findChild<QWidget*>(QStringLiteral("video_file_preview_strip"));
    ASSERT_NE(strip, nullptr);
    // The height follows the width, but far more slowly: five times the width gives one and a half
    // times the height.
    EXPECT_EQ(strip->heightForWidth(200), 120);
    EXPECT_EQ(strip->heightForWidth(1000), 180);

    const QString other = input(QStringLiteral("other.mp4"));
    picker->files = {{other}};
    auto* again = page->findChild<QPushButton*>(QStringLiteral("video_file_reselect"));
    ASSERT_NE(again, nullptr);
    again->click();
    // The click returns no task to wait for, so the test polls until the page has taken the new
    // file.
    ASSERT_TRUE(test::pumpUntil([this, &other] { return page->chosenFile() == other; }));
    // The replaced block uses the same object names. If it were still waiting for its deletion,
    // the lookup below could find the old name.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    name = page->findChild<QWidget*>(QStringLiteral("video_file_name"));
    ASSERT_NE(name, nullptr);
    EXPECT_EQ(name->property("text").toString(), QStringLiteral("other.mp4"));
}

TEST_F(VideoTrimPageTest, AChosenVideoSetsTheWholeRangeAndTheCutIsSentBesideIt)
{
    open();
    EXPECT_FALSE(videoProcessButton(*page)->isEnabled());
    const QString clip = input();
    choose(clip);
    EXPECT_EQ(picker->askedExtensions.at(0), (QStringList{"mp4", "avi", "mkv", "mov", "flv", "wmv"}));
    // The 1000 bytes on disk are no video; the 12.5 seconds come from the fake's reply about the
    // file.
    EXPECT_EQ(page->total(), Micros(milliseconds(12500)));
    EXPECT_EQ(page->end(), page->total());
    EXPECT_TRUE(videoProcessButton(*page)->isEnabled());
    // The whole range keeps the full size of 1000 B, and the 12.5 seconds are shown cut down to
    // whole seconds.
    EXPECT_EQ(page->outputSummary(), QStringLiteral("时长: 00:12 | 预计大小: 1000 B"));

    page->applyQuickRange(video_tools::TrimQuickRange::first10s);
    // The quick range ends at 10 seconds, so a start of 2.5 leaves 7.5, shown as 7. The size is
    // estimated from whole seconds as well: 1000 × 7 / 12 gives 583 B, where the exact times would
    // give 600.
    page->setStart(milliseconds(2500));
    EXPECT_EQ(page->rangeSelector()->selectedText(), QStringLiteral("0m 7s"));
    EXPECT_EQ(page->outputSummary(), QStringLiteral("时长: 00:07 | 预计大小: 583 B"));
    runOnce(page);

    const auto sent = video.transcode.clip.requests().at(0);
    EXPECT_EQ(sent.input_file(), clip.toStdString());
    EXPECT_EQ(sent.output_file(), dir.filePath(QStringLiteral("clip_trimmed.mp4")).toStdString());
    EXPECT_DOUBLE_EQ(sent.start_seconds(), 2.5);
    // The request carries a start and a length, not an end: 10 − 2.5 = 7.5. Unlike the texts on
    // the page, it keeps the fractions of a second.
    EXPECT_DOUBLE_EQ(sent.duration_seconds(), 7.5);
    EXPECT_EQ(message(), QStringLiteral("已保存到 clip_trimmed.mp4"));
    EXPECT_EQ(feedback.state()->title, QStringLiteral("视频裁剪完成"));
    EXPECT_FALSE(page->isBusy());

    // The first output now exists: the next run takes a free name instead of replacing it.
    runOnce(page);
    EXPECT_EQ(video.transcode.clip.requests().at(1).output_file(),
              dir.filePath(QStringLiteral("clip_trimmed_1.mp4")).toStdString());

    // A reply that names no file is told with the name the run claimed, not a blank one.
    vd::ClipResponse unnamed;
    unnamed.set_success(true);
    video.transcode.clip.pushSuccess(unnamed);
    runOnce(page);
    // This is the third run on the same clip, so the suffix has moved on from _1 to _2.
    EXPECT_EQ(message(), QStringLiteral("已保存到 clip_trimmed_2.mp4"));
}

// In the side panel of a window that is not maximised, each time stays on one line: the start's
// and the end's beside their sliders as much as the marks under the timeline.
TEST(TimeRangeSelector, EveryTimeStaysOnOneLineInANarrowPanel)
{
    for (const int width : {268, 340}) {
        SCOPED_TRACE(width);
        TimeRangeSelector selector(fixedColor(Qt::blue), {}, {});
        // 754 seconds are 12m 34s, so the times have two digits in both places and need more room
        // than short ones.
        selector.setValues(Micros(seconds(754)), Micros(0), Micros(seconds(754)));
        // heightForWidth gives −1 for a widget whose height does not depend on its width; 300 is
        // used then.
        selector.resize(width, selector.heightForWidth(width) > 0 ? selector.heightForWidth(width) : 300);
        selector.show();
        QCoreApplication::processEvents();
        int times = 0;
        for (const QLabel* label : selector.findChildren<QLabel*>()) {
            // The labels have no names to go by, so a time is recognised by its form, such as 12m
            // 34s: it contains an m and ends in s.
            if (!label->text().contains(QLatin1Char('m')) || !label->text().endsWith(QLatin1Char('s'))) {
                continue;
            }
            ++times;
            // horizontalAdvance is the width of the text on a single line, so a narrower label
            // would have to wrap or cut it.
            EXPECT_GE(label->width(), label->fontMetrics().horizontalAdvance(label->text())) << label->text().toStdString();
        }
        // Guards the filter above: if it matched no label, the loop would check nothing and the
        // test would still pass.
        EXPECT_GE(times, 5) << "the two rows' times and the three marks";
    }
}

TEST_F(VideoTrimPageTest, RefusedRepliesAndUnreadableLengthsShowThePagesTexts)
{
    open();
    const QString first = input();
    choose(first);

    vd::ClipResponse bare;
    bare.set_success(false);
    video.transcode.clip.pushSuccess(bare);
    runOnce(page);
    // The reply says no more than that it failed, so the page falls back to its text for an
    // unknown error.
    EXPECT_TRUE(message().startsWith(QStringLiteral("裁剪失败: 未知错误"))) << message().toStdString();

    vd::ClipResponse refused;
    refused.set_success(false);
    refused.mutable_error()->set_code(brivanta::client::common::ERROR_CODE_INVALID_PARAMETER);
    // The raw text holds a path that must not reach the user. The error code still has to lead to
    // a more telling message than the one for an unknown error.
    refused.mutable_error()->set_message("raw ffmpeg text /secret/path");
    video.transcode.clip.pushSuccess(refused);
    runOnce(page);
    EXPECT_TRUE(message().startsWith(QStringLiteral("裁剪失败: "))) << message().toStdString();
    EXPECT_FALSE(message().contains(QStringLiteral("/secret/path")));
    EXPECT_FALSE(message().contains(QStringLiteral("未知错误")));

    // Here the call itself fails, unlike the two refusals above, which arrive as proper replies.
    // The page must use the same prefix and must not stay busy.
    video.transcode.clip.pushFailure(grpc::Status(grpc::StatusCode::UNAVAILABLE, "down"));
    runOnce(page);
    EXPECT_TRUE(message().startsWith(QStringLiteral("裁剪失败: "))) << message().toStdString();
    EXPECT_FALSE(page->isBusy());

    // A video whose length the node agent cannot tell is refused; the earlier one stays.
    vd::GetVideoInfoResponse unknown;
    unknown.set_success(false);
    // Queued before choose(), so that the second file gets this refusal and not the demo's answer.
    convert.videoInfo.getVideoInfo.pushSuccess(unknown);
    choose(input(QStringLiteral("other.mkv")));
    EXPECT_EQ(message(), QStringLiteral("无法读取视频时长，请确认本地处理服务可用后重试"));
    EXPECT_EQ(page->chosenFile(), first);
    EXPECT_EQ(page->total(), Micros(milliseconds(12500)));
}

TEST_F(VideoTrimPageTest, ACancelledRunsLateReplyIsDroppedAndDoesNotEndTheNextRun)
{
    open();
    choose(input());
    auto firstGate = std::make_shared<test::ReplyGate>();
    auto secondGate = std::make_shared<test::ReplyGate>();
    vd::ClipResponse done;
    done.set_success(true);
    // The two replies name different files, so the last message shows which of them reached the
    // page.
    done.set_output_file("first_reply.mp4");
    video.transcode.clip.push(test::UnaryReply<vd::ClipResponse>::success(done, firstGate));
    done.set_output_file("second_reply.mp4");
    video.transcode.clip.push(test::UnaryReply<vd::ClipResponse>::success(done, secondGate));

    ASSERT_TRUE(page->startRun());
    // The first request must have arrived before the cancel, so that it takes the first reply and
    // its gate. Otherwise the second run could be given the wrong one.
    ASSERT_TRUE(test::pumpUntil([&] { return video.transcode.clip.requests().size() == 1; }));
    EXPECT_TRUE(page->isBusy());
    // The overlay and its parts are looked up while the run is still held by its gate, since the
    // list below includes the wait card and its cancel button.
    ASSERT_NE(page->frame()->overlayBoundary()->overlay(), nullptr);
    // The video look's keys, by which tests and automation find the frame's parts.
    for (const char* key : {"video_tool_back", "video_tool_title", "video_tool_description", "video_tool_side_panel",
                            "video_tool_bottom_bar", "video_tool_run_overlay", "video_tool_run_wait_card",
                            "video_tool_run_wait_cancel"}) {
        EXPECT_NE(page->findChild<QWidget*>(QString::fromLatin1(key)), nullptr) << key;
    }
    waitForTask(page->cancelRun());
    EXPECT_FALSE(page->isBusy());
    EXPECT_EQ(severity(), AppFeedbackSeverity::warning);
    EXPECT_EQ(message(), QStringLiteral("已取消等待，后台处理可能仍会继续"));

    ASSERT_TRUE(page->startRun());
    ASSERT_TRUE(test::pumpUntil([&] { return video.transcode.clip.requests().size() == 2; }));
    firstGate->open();
    // The first call ends; nothing it says reaches the page.
    ASSERT_TRUE(test::pumpUntil([&] { return channels.channel->calls().openCalls() == 1; }));
    QCoreApplication::processEvents();
    EXPECT_TRUE(page->isBusy());
    // The warning from the cancel must still stand; a success here would mean the first reply had
    // been shown.
    EXPECT_EQ(severity(), AppFeedbackSeverity::warning);

    secondGate->open();
    ASSERT_TRUE(test::pumpUntil([&] { return !page->isBusy(); }));
    EXPECT_EQ(message(), QStringLiteral("已保存到 second_reply.mp4"));
}

TEST_F(VideoTrimPageTest, APageLeftWhileItsVideoIsReadTakesNothingAndSaysNothing)
{
    open();
    auto gate = std::make_shared<test::ReplyGate>();
    vd::GetVideoInfoResponse info;
    info.set_success(true);
    info.mutable_info()->mutable_duration()->set_seconds(30);
    convert.videoInfo.getVideoInfo.push(test::UnaryReply<vd::GetVideoInfoResponse>::success(info, gate));
    // Started without waiting, because the gate holds the reply back and waiting here would never
    // end.
    launchGuarded(page->selectFile(input()));
    ASSERT_TRUE(test::pumpUntil([&] { return convert.videoInfo.getVideoInfo.requests().size() == 1; }));

    // Destroys the page while its call is still open. The page pointer must not be used after
    // this.
    placed.reset();
    gate->open();
    // The call has to finish first, or the check below would pass simply because the reply had not
    // come yet.
    ASSERT_TRUE(test::pumpUntil([&] { return channels.channel->calls().openCalls() == 0; }));
    QCoreApplication::processEvents();
    // The feedback belongs to the fixture and outlives the page, so a message sent after the page
    // was gone would show up here.
    EXPECT_FALSE(feedback.state().has_value());
}

}  // namespace
}  // namespace tolvane
