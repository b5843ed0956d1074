// Offscreen pictures of the local tool pages with an image loaded and a result shown, in the
// simplified Chinese texts the app ships; saved beside the test binaries when TOLVANE_TEST_BIN_DIR
// is set.

#include "features/image_tools/presentation/pages/local_tools/compress/image_compress_page.h"
#include "features/image_tools/presentation/pages/local_tools/crop/image_crop_page.h"
#include "features/image_tools/presentation/pages/local_tools/inspect/inspect_pages.h"
#include "features/image_tools/presentation/pages/local_tools/metadata/image_metadata_remove_page.h"
#include "features/image_tools/presentation/pages/local_tools/resize/image_resize_page.h"
#include "features/image_tools/presentation/pages/local_tools/rotate/image_rotate_page.h"

#include "chosen_image.h"
#include "testing/platform_fakes/scripted_picker.h"
#include "testing/coro/run_to_end.h"
#include "testing/coro/wait_for_task.h"
#include "testing/themed_placement/themed_placement.h"

#include "core/feedback/app_feedback_notifier.h"
#include "core/theme/app_theme.h"

#include <QApplication>
#include <QImage>
#include <QPainter>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace tolvane::test {
namespace {

using tolvane::testing::runToEnd;
using tolvane::testing::waitForTask;

// Paints a landscape as a JPEG, takes it through each tool page and saves a picture of the page
// afterwards. A test makes its page, gives it the file, sets the options, starts the run and waits
// for its end before `shoot` places the page in a themed window and grabs it. The editing tools
// must also report success; how the pictures look is compared with nothing, so that is left to the
// eye.
QString photo(const QString& path)
{
    QImage image(1200, 800, QImage::Format_RGB888);
    QPainter painter(&image);
    QLinearGradient sky(0, 0, 0, 800);
    sky.setColorAt(0, QColor(70, 130, 200));
    sky.setColorAt(1, QColor(240, 200, 140));
    painter.fillRect(image.rect(), sky);
    painter.setBrush(QColor(60, 120, 60));
    painter.setPen(Qt::NoPen);
    painter.drawEllipse(QPointF(300, 900), 600, 400);
    painter.setBrush(QColor(250, 230, 120));
    painter.drawEllipse(QPointF(900, 200), 80, 80);
    painter.end();
    image.save(path, "jpeg", 90);
    return path;
}

// GoogleTest builds a new fixture for each test, so the feedback read after a run comes from that
// test's own page. Only the inspectors share one notifier between several pages.
class LocalToolScreenshots : public ::testing::Test {
protected:
    template <typename Page>
    void shoot(Page* page, const QString& name)
    {
        ThemedPlacement placed(page, theme);
        // The window is resized, not the page, so the layout hands the page its room. The events
        // are then processed so that the new sizes are in place before the grab.
        placed.view()->window()->resize(1280, 900);
        QApplication::processEvents();
        EXPECT_TRUE(saveTestScreenshot(placed.frame(), name));
    }

    QTemporaryDir dir;
    AppFeedbackNotifier feedback;
    std::shared_ptr<ScriptedPicker> picker = std::make_shared<ScriptedPicker>();
    ThemeData theme = AppTheme::lightThemeFor(AppThemeFamily::minimal, defaultThemeSeedColor);
};

TEST_F(LocalToolScreenshots, ResizeWithAResult)
{
    const QString input = photo(dir.filePath("landscape.jpg"));
    auto* page = new ImageResizePage(feedback, picker, {});
    chooseImage(*page, input);
    page->setPreset("hd");
    page->setLimitFileSize(true);
    page->setMaximumFileSize("200");
    ASSERT_TRUE(page->startRun());
    ASSERT_TRUE(runToEnd(page->run()));
    // A run that reaches its end may still have failed, so the severity is checked on its own. The
    // state is dereferenced unchecked, which relies on the run having reported something.
    EXPECT_EQ(feedback.state()->severity, AppFeedbackSeverity::success);
    shoot(page, QStringLiteral("image_tools_resize.png"));
}

TEST_F(LocalToolScreenshots, CropWithARatio)
{
    const QString input = photo(dir.filePath("landscape.jpg"));
    auto* page = new ImageCropPage(feedback, picker, {});
    chooseImage(*page, input);
    // The picture is 3:2, so this ratio has to cut some of it: at the full width of 1200 a 16:9
    // frame is 675 high, not 800.
    page->setAspectRatio("16:9");
    ASSERT_TRUE(page->startRun());
    ASSERT_TRUE(runToEnd(page->run()));
    EXPECT_EQ(feedback.state()->severity, AppFeedbackSeverity::success);
    shoot(page, QStringLiteral("image_tools_crop.png"));
}

TEST_F(LocalToolScreenshots, RotateWithAFlip)
{
    const QString input = photo(dir.filePath("landscape.jpg"));
    auto* page = new ImageRotatePage(feedback, picker, {});
    chooseImage(*page, input);
    // A quarter turn makes the 1200 × 800 picture upright, 800 × 1200, so the turn is plain to see
    // in the screenshot.
    page->rotate(90);
    page->toggleFlip(true);
    ASSERT_TRUE(page->startRun());
    ASSERT_TRUE(runToEnd(page->run()));
    EXPECT_EQ(feedback.state()->severity, AppFeedbackSeverity::success);
    shoot(page, QStringLiteral("image_tools_rotate.png"));
}

TEST_F(LocalToolScreenshots, CompressResults)
{
    auto* page = new ImageCompressPage(feedback, picker, {});
    // Adding files is a task, waited for here so that both are in the list before the run starts.
    // The two have the same content and differ only in name.
    waitForTask(page->addPaths({photo(dir.filePath("a.jpg")), photo(dir.filePath("b.jpg"))}));
    ASSERT_TRUE(page->startCompress());
    ASSERT_TRUE(runToEnd(page->run()));
    EXPECT_EQ(feedback.state()->severity, AppFeedbackSeverity::success);
    shoot(page, QStringLiteral("image_tools_compress.png"));
}

TEST_F(LocalToolScreenshots, MetadataAfterARun)
{
    auto* page = new ImageMetadataRemovePage(feedback, picker, {});
    waitForTask(page->addFile(photo(dir.filePath("a.jpg"))));
    // Each file is added to its end before the next, which keeps their order fixed.
    waitForTask(page->addFile(photo(dir.filePath("b.jpg"))));
    ASSERT_TRUE(page->processFiles());
    ASSERT_TRUE(runToEnd(page->run()));
    EXPECT_EQ(feedback.state()->severity, AppFeedbackSeverity::success);
    shoot(page, QStringLiteral("image_tools_metadata.png"));
}

TEST_F(LocalToolScreenshots, Inspectors)
{
    const QString input = photo(dir.filePath("landscape.jpg"));
    auto* info = new ImageInfoPage(feedback, picker, {});
    // The inspectors have no separate start: loading the picture is itself the run that is waited
    // for.
    ASSERT_TRUE(info->loadImage(input));
    ASSERT_TRUE(runToEnd(info->run()));
    shoot(info, QStringLiteral("image_tools_info.png"));
    auto* exif = new ImageExifPage(feedback, picker, {});
    ASSERT_TRUE(exif->loadImage(input));
    ASSERT_TRUE(runToEnd(exif->run()));
    shoot(exif, QStringLiteral("image_tools_exif.png"));
    // The sky's gradient, the green hill and the yellow disc give this page several distinct
    // colours to find.
    auto* colours = new ImageColorAnalysisPage(feedback, picker, {});
    ASSERT_TRUE(colours->loadImage(input));
    ASSERT_TRUE(runToEnd(colours->run()));
    shoot(colours, QStringLiteral("image_tools_colors.png"));
}

}  // namespace
}  // namespace tolvane::test
