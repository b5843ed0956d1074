// The image pages: crop, resize and the single image convert, empty, with a photo and with the
// result of a run.

#include "features/convert/presentation/image_convert/image_convert_page.h"
#include "features/image_tools/presentation/pages/local_tools/crop/image_crop_page.h"
#include "features/image_tools/presentation/pages/local_tools/resize/image_resize_page.h"

#include "../image_tools/local_tools_pages/chosen_image.h"
#include "testing/coro/run_to_end.h"
#include "tool_page_pixels_fixture.h"

namespace tolvane::test {
namespace {

using tolvane::testing::runToEnd;
using tolvane::testing::waitForTask;

// Without the node agent: the formats Qt writes itself are converted here.
class LocalOnlyExecutor : public AdvancedImageConvertExecutor {
public:
    // Answering false keeps the page from counting on the node agent, so the run has to succeed by
    // the local path.
    bool isAvailable() const override { return false; }
    // Gives back a default result and writes nothing, so an output file can never come from here.
    QCoro::Task<AdvancedImageConvertResult> convertImage(QString, QString, int, QString) override
    {
        co_return AdvancedImageConvertResult{};
    }
};

TEST_F(ToolPagePixels, ImageCrop)
{
    forEachLook([&] {
        auto* page = place(new ImageCropPage(feedback, picker, {}));
        shoot("image_crop", "empty");
        chooseImage(*page, photo(QStringLiteral("landscape.jpg")));
        shoot("image_crop", "loaded");
        // The ratio is set after the loaded shot, which therefore shows the page's opening choice,
        // while the result shot comes from a 16:9 crop.
        page->setAspectRatio(QStringLiteral("16:9"));
        ASSERT_TRUE(page->startRun());
        // The run is driven to its end before the feedback is read, as its outcome is not known
        // when startRun returns.
        ASSERT_TRUE(runToEnd(page->run()));
        ASSERT_TRUE(feedback.state().has_value());
        ASSERT_EQ(feedback.state()->severity, AppFeedbackSeverity::success);
        shoot("image_crop", "result");
    });
}

TEST_F(ToolPagePixels, ImageResize)
{
    forEachLook([&] {
        auto* page = place(new ImageResizePage(feedback, picker, {}));
        shoot("image_resize", "empty");
        chooseImage(*page, photo(QStringLiteral("landscape.jpg")));
        shoot("image_resize", "loaded");
        // As with the crop, the preset changes only after the loaded shot, so the two pictures
        // differ in settings as well as in outcome.
        page->setPreset(QStringLiteral("hd"));
        ASSERT_TRUE(page->startRun());
        ASSERT_TRUE(runToEnd(page->run()));
        ASSERT_TRUE(feedback.state().has_value());
        ASSERT_EQ(feedback.state()->severity, AppFeedbackSeverity::success);
        shoot("image_resize", "result");
    });
}

TEST_F(ToolPagePixels, ImageConvert)
{
    forEachLook([&] {
        auto* page = place(new ImageConvertPage(feedback, picker, std::make_shared<LocalOnlyExecutor>(), {}));
        shoot("image_convert", "empty");
        // The path is handed over directly, so no picker answer needs queueing. The longer .jpeg
        // ending is used here, where the other photos have .jpg.
        waitForTask(page->selectFile(photo(QStringLiteral("photo.jpeg"), {640, 480})));
        shoot("image_convert", "loaded");
        ASSERT_TRUE(page->startRun());
        ASSERT_TRUE(runToEnd(page->run()));
        // Success is read from the run's own result instead of the feedback; the result is tested
        // for presence before its flag is read.
        ASSERT_TRUE(page->run().result() && page->run().result()->success);
        shoot("image_convert", "result");
    });
}

}  // namespace
}  // namespace tolvane::test
