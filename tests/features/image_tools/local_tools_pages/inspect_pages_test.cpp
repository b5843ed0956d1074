#include "features/image_tools/presentation/navigation/image_tools_page.h"
#include "features/image_tools/presentation/pages/local_tools/common/info_card.h"
#include "features/image_tools/presentation/pages/local_tools/inspect/inspect_pages.h"

#include "../pages/image_files.h"
#include "../pages/scripted_picker.h"
#include "testing/coro/wait_for_task.h"

#include "core/feedback/app_feedback_notifier.h"

#include <QFile>
#include <QLabel>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace tolvane {
namespace {

using test::writeImage;
using tolvane::testing::waitForTask;

class InspectPagesTest : public ::testing::Test {
protected:
    QTemporaryDir dir;
    AppFeedbackNotifier feedback;
    std::shared_ptr<test::ScriptedPicker> picker = std::make_shared<test::ScriptedPicker>();
};

TEST_F(InspectPagesTest, CatalogueOpensTheInspectors)
{
    ImageToolsPage tools(feedback, picker, {});
    ASSERT_TRUE(tools.navigateToTool("image_info"));
    EXPECT_NE(qobject_cast<ImageInfoPage*>(tools.topPage()), nullptr);
    ASSERT_TRUE(tools.navigateToTool("exif_info"));
    EXPECT_NE(qobject_cast<ImageExifPage*>(tools.topPage()), nullptr);
    ASSERT_TRUE(tools.navigateToTool("color_analysis"));
    EXPECT_NE(qobject_cast<ImageColorAnalysisPage*>(tools.topPage()), nullptr);
}

TEST_F(InspectPagesTest, InfoShowsTheFactsAndReportsAFailureKeepingThePreviousRecord)
{
    const QString photo = writeImage(dir.filePath("wide.png"), 1920, 1080);
    ImageInfoPage page(feedback, picker, {});
    waitForTask(page.loadImage(photo));
    ASSERT_TRUE(page.info());
    auto* props = page.findChild<InfoCard*>(QStringLiteral("info_props_card"));
    ASSERT_NE(props, nullptr);
    EXPECT_EQ(props->valueAt(4), QStringLiteral("16:9"));
    waitForTask(page.loadImage(dir.filePath("gone.png")));
    EXPECT_EQ(feedback.state()->severity, AppFeedbackSeverity::error);
    EXPECT_EQ(feedback.state()->message, QStringLiteral("无法读取图片信息: 图片文件不存在"));
    EXPECT_EQ(page.info()->width, 1920);
}

TEST_F(InspectPagesTest, ALateResultNeverReplacesANewerOne)
{
    const QString first = writeImage(dir.filePath("first.png"), 40, 30);
    const QString second = writeImage(dir.filePath("second.png"), 80, 60);
    ImageInfoPage page(feedback, picker, {});
    QCoro::Task<void> older = page.loadImage(first);
    waitForTask(page.loadImage(second));
    waitForTask(std::move(older));
    ASSERT_TRUE(page.info());
    EXPECT_EQ(page.info()->width, 80);
}

TEST_F(InspectPagesTest, ExifWithoutTagsAndColoursOfAPicture)
{
    const QString png = writeImage(dir.filePath("plain.png"), 20, 20, QColor(255, 0, 0));
    ImageExifPage exif(feedback, picker, {});
    waitForTask(exif.loadImage(png));
    EXPECT_FALSE(exif.data());
    EXPECT_NE(exif.findChild<QLabel*>(QStringLiteral("exif_no_data")), nullptr);
    exif.selectCategory("gps");
    EXPECT_NE(exif.findChild<QLabel*>(QStringLiteral("exif_no_data")), nullptr);
    exif.clearImage();
    EXPECT_EQ(exif.category(), "gps");

    ImageColorAnalysisPage colours(feedback, picker, {});
    waitForTask(colours.loadImage(png));
    ASSERT_TRUE(colours.analysis());
    EXPECT_EQ(colours.analysis()->dominantColors.first().color, QColor(224, 0, 0));
    waitForTask(colours.setColorCount(16));
    EXPECT_EQ(colours.analysis()->dominantColors.size(), 1);
}

}  // namespace
}  // namespace tolvane
