// The audio convert page (a one-file tool page) and the batch image convert, then the
// video trim and merge, against the fake node agent: empty, with inputs and with a result.

#include "features/convert/presentation/audio_convert/audio_convert_page.h"
#include "features/convert/presentation/batch_image_convert/batch_image_convert_page.h"
#include "features/video/presentation/pages/video_merge/video_merge_page.h"
#include "features/video/presentation/pages/video_trim/video_trim_page.h"

#include "tool_page_pixels_fixture.h"

#include "testing/coro/run_to_end.h"

#include <QFile>

namespace tolvane::test {
namespace {

using tolvane::testing::waitForTask;

// Answers every call with success, writing the file asked for.
class WritingExecutor : public AdvancedImageConvertExecutor {
public:
    // Reporting itself available offers this executor to the page for the conversions.
    bool isAvailable() const override { return true; }
    // Only the output path is used, so the source, the number and the last string have no effect
    // on the outcome. The file holds the nine bytes "converted", not a picture, and the result is
    // a success with both optional fields empty. The local QFile is closed as the coroutine body
    // ends, before an awaiting caller goes on.
    QCoro::Task<AdvancedImageConvertResult> convertImage(QString, QString output, int, QString) override
    {
        QFile file(output);
        file.open(QIODevice::WriteOnly);
        file.write("converted");
        co_return AdvancedImageConvertResult{true, std::nullopt, std::nullopt};
    }
};

TEST_F(ToolPagePixels, AudioConvert)
{
    // A failed ASSERT inside the lambda returns from the lambda alone, not from the test body, so
    // it skips the later shots of that look.
    forEachLook([&] {
        auto* page = place(new AudioConvertPage(feedback, picker, video, {}));
        shoot("audio_convert", "empty");
        // The picker's answer is queued before pickFile asks for it. The file is 3 * 1024 * 1024 =
        // 3145728 bytes of one letter, not real audio.
        picker->files.append({bytes(QStringLiteral("song.flac"), 3 * 1024 * 1024, 'a')});
        waitForTask(page->pickFile());
        shoot("audio_convert", "loaded");
        ASSERT_TRUE(page->startRun());
        ASSERT_TRUE(tolvane::testing::runToEnd(page->run()));
        // The page tells its outcome on its card alone: no feedback is published.
        ASSERT_EQ(page->run().status().phase, ToolRunPhase::done);
        ASSERT_FALSE(feedback.state().has_value());
        shoot("audio_convert", "result");
    });
}

TEST_F(ToolPagePixels, BatchImageConvert)
{
    forEachLook([&] {
        auto* page = place(new BatchImageConvertPage(feedback, picker, std::make_shared<WritingExecutor>(), {}));
        shoot("batch_image_convert", "empty");
        // Two landscape pictures and one portrait, in both file types, kept in a folder apart from
        // the output.
        page->addDroppedFiles({photo(QStringLiteral("in/a.png"), {40, 30}), photo(QStringLiteral("in/b.jpg"), {40, 30}),
                               photo(QStringLiteral("in/c.png"), {30, 40})});
        shoot("batch_image_convert", "loaded");
        // The output folder is queued, then picked, before the run starts, because the executor
        // writes to paths the page hands it.
        picker->folders.append(subfolder(QStringLiteral("out")));
        waitForTask(page->pickOutputDir());
        ASSERT_TRUE(page->startConvert());
        ASSERT_TRUE(tolvane::testing::runToEnd(page->run()));
        ASSERT_TRUE(page->showsResults());
        shoot("batch_image_convert", "result");
    });
}

TEST_F(ToolPagePixels, VideoTrim)
{
    forEachLook([&] {
        auto* page = place(new VideoTrimPage(videoContext()));
        shoot("video_trim", "empty");
        waitForTask(page->selectFile(bytes(QStringLiteral("holiday.mp4"), 1000, 'v')));
        // The start moves to 2.5 seconds while the end is left as the page set it, so the loaded
        // shot shows a changed range.
        page->setStart(std::chrono::milliseconds(2500));
        shoot("video_trim", "loaded");
        ASSERT_TRUE(page->startRun());
        ASSERT_TRUE(tolvane::testing::runToEnd(page->run()));
        // Unlike the audio page, this one publishes feedback. The state is checked for a value
        // first, since the next line dereferences it.
        ASSERT_TRUE(feedback.state().has_value());
        ASSERT_EQ(feedback.state()->severity, AppFeedbackSeverity::success);
        shoot("video_trim", "result");
    });
}

TEST_F(ToolPagePixels, VideoMerge)
{
    forEachLook([&] {
        auto* page = place(new VideoMergePage(videoContext()));
        shoot("video_merge", "empty");
        waitForTask(page->addPaths({bytes(QStringLiteral("a.mp4"), 1000, 'v'), bytes(QStringLiteral("b.mp4"), 2000, 'v')}));
        // Both files must have been accepted before the shot, or the merge would be pictured with
        // too few inputs.
        ASSERT_EQ(page->files().size(), 2);
        shoot("video_merge", "loaded");
        ASSERT_TRUE(page->startRun());
        ASSERT_TRUE(tolvane::testing::runToEnd(page->run()));
        ASSERT_TRUE(feedback.state().has_value());
        ASSERT_EQ(feedback.state()->severity, AppFeedbackSeverity::success);
        shoot("video_merge", "result");
    });
}

}  // namespace
}  // namespace tolvane::test
