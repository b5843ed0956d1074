// The speed, colour, crop and filter pages against the demo's fake node agent working on a real
// clip, as a newcomer meets them in the demo: the page reads the clip's own size and length, its
// start with the page's settings writes an edited clip that plays, and the page says it is done.

#include "features/video/presentation/pages/video_color_adjust/video_color_adjust_page.h"
#include "features/video/presentation/pages/video_crop/video_crop_page.h"
#include "features/video/presentation/pages/video_filter/video_filter_page.h"
#include "features/video/presentation/pages/video_speed/video_speed_page.h"

#include "testing/fake_convert/demo_media.h"
#include "testing/fake_convert/media_facts.h"
#include "testing/fake_convert/media_tool.h"
#include "video_page_fixture.h"

#include <functional>

namespace tolvane {
namespace {

using tolvane::testing::waitForTask;

class VideoRealEditsTest : public test::VideoPageFixture {
protected:
    void SetUp() override
    {
        for (const char* tool : {"ffmpeg", "ffprobe"})
            if (!test::runMediaTool(tool, {"-version"}, std::chrono::seconds(30)).started)
                GTEST_SKIP() << tool << " is not installed";
        // The demo's kind of clip: three seconds of colour bars and a tone, 320 × 240 at 25 frames a second.
        clip = dir.filePath(QStringLiteral("clip.mp4"));
        const test::MediaOutcome made = test::runMedia({"-f", "lavfi", "-i", "testsrc=duration=3:size=320x240:rate=25", "-f",
                                                           "lavfi", "-i", "sine=frequency=440:duration=3", "-shortest"},
            clip.toStdString());
        ASSERT_TRUE(made.ok) << made.error;
        convert.realMedia = true;
        convert.serveDemo();
        video.realMedia = true;
        video.serveDemo();
    }

    // Starts the page's run and waits for its end; the clip it wrote, as ffprobe reads it.
    template <class Page>
    test::MediaFacts written(Page* page)
    {
        EXPECT_TRUE(page->startRun());
        EXPECT_TRUE(test::pumpUntil([page] { return !page->run().status().isBusy(); }, std::chrono::seconds(60)));
        EXPECT_EQ(severity(), AppFeedbackSeverity::success) << message().toStdString();
        if (video.transcode.transcode.requests().empty())
            return {};
        const test::MediaReading read = test::readMediaFacts(video.transcode.transcode.requests().back().output_file());
        EXPECT_TRUE(read.facts.has_value()) << read.error;
        return read.facts.value_or(test::MediaFacts{});
    }

    QString clip;
};

struct PageCase {
    const char* name;
    std::function<test::MediaFacts()> run;  // opens the page on the clip, sets it and runs it
    double seconds;
    int width;
    int height;
};

TEST_F(VideoRealEditsTest, EachPageWritesTheEditOfTheClip)
{
    const auto open = [this](auto* page) {
        place(page);
        waitForTask(page->selectFile(clip));
        return page;
    };
    const std::vector<PageCase> cases{
        {"speed twice as fast",
         [&] {
             auto* page = open(new VideoSpeedPage(context()));
             page->setSpeed(2.0);
             return written(page);
         },
         1.5, 320, 240},
        {"colour with the grey preset",
         [&] {
             auto* page = open(new VideoColorAdjustPage(context()));
             page->setValues(0, 1, 0);
             return written(page);
         },
         3.0, 320, 240},
        // The crop starts from the clip's own frame, so the square is 240 × 240.
        {"crop to a square",
         [&] {
             auto* page = open(new VideoCropPage(context()));
             EXPECT_EQ(page->rect(), (video_tools::CropRect{0, 0, 320, 240}));
             page->applyAspectRatio(QStringLiteral("1:1"));
             return written(page);
         },
         3.0, 240, 240},
        {"filter with the page's first choice", [&] { return written(open(new VideoFilterPage(context()))); }, 3.0, 320,
         240},
    };
    for (const PageCase& c : cases) {
        SCOPED_TRACE(c.name);
        const test::MediaFacts made = c.run();
        EXPECT_NEAR(made.seconds, c.seconds, 0.15);
        EXPECT_EQ(made.width, c.width);
        EXPECT_EQ(made.height, c.height);
    }
}

}  // namespace
}  // namespace tolvane
