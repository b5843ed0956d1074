// What each single-call video page says at the end of a run, in its own words: the title and
// message of a success, a refusal without a reason, and a wait the user gave up on.

#include "features/video/presentation/pages/video_color_adjust/video_color_adjust_page.h"
#include "features/video/presentation/pages/video_crop/video_crop_page.h"
#include "features/video/presentation/pages/video_filter/video_filter_page.h"
#include "features/video/presentation/pages/video_rotate/video_rotate_page.h"
#include "features/video/presentation/pages/video_speed/video_speed_page.h"
#include "features/video/presentation/pages/video_watermark/video_watermark_page.h"

#include "video_page_fixture.h"

#include "core/widgets/tool_page/tool_run_button.h"

#include <functional>

namespace tolvane {
namespace {

using tolvane::testing::waitForTask;
namespace vd = brivanta::facade::video;

// One row of the table: how to build a page and the texts it must show. The texts are UTF-8
// literals, so the test turns them into QString with fromUtf8. Three are compared in full, while
// refusedPrefix has only to start the message.
struct RunTextsCase {
    const char* page;
    std::function<OneFileToolPage*(VideoToolContext)> make;
    const char* successTitle;
    const char* saved;           // for an output named "out.mp4"
    const char* refusedPrefix;   // a refusal that gives no reason
    const char* cancelled;
};

// The table is built once, on the first call, but its pages are not: a page comes into being when
// the test calls make with a fresh context.
const std::vector<RunTextsCase>& cases()
{
    static const std::vector<RunTextsCase> all = {
        {"crop", [](VideoToolContext c) { return new VideoCropPage(std::move(c)); }, "画面裁剪完成", "已保存到 out.mp4",
         "裁剪失败: 未知错误", "已取消等待，后台处理可能仍会继续"},
        {"rotate",
         [](VideoToolContext c) {
             auto* page = new VideoRotatePage(std::move(c), false, false);
             page->setRotation(90);
             return page;
         },
         "旋转/翻转完成", "已保存到 out.mp4", "处理失败: 未知错误", "已取消等待，后台处理可能仍会继续"},
        {"watermark", [](VideoToolContext c) { return new VideoWatermarkPage(std::move(c), QStringLiteral("text")); },
         "水印添加成功", "已保存到 out.mp4", "水印失败: 未知错误", "已取消等待，后台处理可能仍会继续"},
        {"color adjust", [](VideoToolContext c) { return new VideoColorAdjustPage(std::move(c)); }, "颜色调整完成",
         "已保存到 out.mp4", "颜色调整失败: 未知错误", "已取消等待，后台处理可能仍会继续"},
        {"filter", [](VideoToolContext c) { return new VideoFilterPage(std::move(c)); }, "Filter processing complete",
         "Saved to out.mp4", "Filter processing failed: Unknown error", "Cancelled waiting. Background processing may continue."},
        {"speed",
         [](VideoToolContext c) {
             auto* page = new VideoSpeedPage(std::move(c));
             page->setSpeed(2.0);
             return page;
         },
         "Speed processing complete", "Saved to out.mp4", "Speed processing failed: Unknown error",
         "Cancelled waiting. Background processing may continue."},
    };
    return all;
}

class VideoRunTextsTest : public test::VideoPageFixture {};

TEST_F(VideoRunTextsTest, EachPageEndsARunInItsOwnWords)
{
    for (const RunTextsCase& entry : cases()) {
        SCOPED_TRACE(entry.page);
        OneFileToolPage* page = place(entry.make(context()));
        waitForTask(page->selectFile(input()));
        // This has to hold before the runs below, because runOnce quietly does nothing when
        // startRun refuses, and the checks would then read whatever feedback was there before.
        ASSERT_TRUE(videoProcessButton(*page)->isEnabled());

        vd::TranscodeResponse written;
        written.set_success(true);
        // The reply carries a full path, yet the expected message holds just the last part,
        // out.mp4.
        written.set_output_file(dir.filePath(QStringLiteral("out.mp4")).toStdString());
        video.transcode.transcode.pushSuccess(written);
        runOnce(page);
        EXPECT_EQ(severity(), AppFeedbackSeverity::success);
        EXPECT_EQ(feedback.state()->title, QString::fromUtf8(entry.successTitle));
        EXPECT_EQ(message(), QString::fromUtf8(entry.saved));

        vd::TranscodeResponse refused;
        // No error is set on the reply, so the words after the colon have to come from the page
        // itself.
        refused.set_success(false);
        video.transcode.transcode.pushSuccess(refused);
        runOnce(page);
        EXPECT_EQ(severity(), AppFeedbackSeverity::error);
        EXPECT_TRUE(message().startsWith(QString::fromUtf8(entry.refusedPrefix))) << message().toStdString();

        // Giving up on the wait is said at once; the late reply changes nothing.
        auto gate = std::make_shared<test::ReplyGate>();
        video.transcode.transcode.push(test::UnaryReply<vd::TranscodeResponse>::success(written, gate));
        // The fake keeps its requests across the loop, so the count is relative. With one call a
        // run, sent is 2 for the first page and 5 for the second, whose predecessor made three
        // calls.
        const size_t sent = video.transcode.transcode.requests().size();
        ASSERT_TRUE(page->startRun());
        // The request must reach the fake before the cancel, so that this call takes the gated
        // reply. Left in the queue, it would answer the next page's first run.
        ASSERT_TRUE(test::pumpUntil([&] { return video.transcode.transcode.requests().size() == sent + 1; }));
        ASSERT_TRUE(page->isBusy());
        waitForTask(page->cancelRun());
        EXPECT_EQ(severity(), AppFeedbackSeverity::warning);
        EXPECT_EQ(message(), QString::fromUtf8(entry.cancelled));
        gate->open();
        // Zero open calls means the late reply has been dealt with. Checking the message earlier
        // would prove nothing, and the next page would start with a call still pending.
        ASSERT_TRUE(test::pumpUntil([&] { return channels.channel->calls().openCalls() == 0; }));
        QCoreApplication::processEvents();
        EXPECT_EQ(message(), QString::fromUtf8(entry.cancelled));
    }
}

}  // namespace
}  // namespace tolvane
