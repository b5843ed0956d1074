#include "features/image_tools/presentation/navigation/image_tools_page.h"
#include "features/image_tools/presentation/pages/local_tools/common/info_card.h"
#include "features/image_tools/presentation/pages/local_tools/inspect/inspect_pages.h"
#include "features/image_tools/presentation/pages/local_tools/inspect/inspect_result_view.h"

#include "../pages/image_files.h"
#include "testing/platform_fakes/scripted_picker.h"
#include "testing/coro/wait_for_task.h"

#include "core/feedback/app_feedback_notifier.h"

#include <QApplication>
#include <QFile>
#include <QLabel>
#include <QPointer>
#include <QScrollArea>
#include <QScrollBar>
#include <QTemporaryDir>
#include <QVBoxLayout>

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

TEST_F(InspectPagesTest, InfoSaysWhichBoundAPictureTooLargeToDecodePasses)
{
    ImageInfoPage page(feedback, picker, {});
    waitForTask(page.loadImage(QStringLiteral(TOLVANE_WIDE_SCREEN_GIF)));
    EXPECT_FALSE(page.info());
    ASSERT_TRUE(feedback.state());
    EXPECT_EQ(feedback.state()->message,
              QStringLiteral("无法读取图片信息: 图片画面 65535×1279 过大：每边最多 32768 像素，面积最多 128 百万像素"));
}

// A detail column as tall as a few cards.
QWidget* detailColumn()
{
    auto* detail = new QWidget;
    auto* column = new QVBoxLayout(detail);
    for (int i = 0; i < 12; ++i) {
        auto* row = new QLabel(QStringLiteral("row %1").arg(i));
        row->setMinimumHeight(40);
        column->addWidget(row);
    }
    return detail;
}

// From 900 the preview and the detail stand side by side in equal halves; below, one list
// scrolls the preview (0.64 × 560 high, 0.54 × 560 below 600) above the whole detail. The same two
// widgets take either form, whichever way the width crosses, also twice within one turn.
TEST_F(InspectPagesTest, TheResultTakesTheSideBySideOrTheListFormInPlace)
{
    auto* preview = new QWidget;
    QWidget* detail = detailColumn();
    InspectResultView view(preview, detail, infoNarrowPreviewHeight);
    const QPointer<QWidget> previewAlive(preview);
    const QPointer<QWidget> detailAlive(detail);
    struct Case {
        int width;
        bool sideBySide;
        int previewHeight;  // in the list form
    };
    const Case cases[] = {{1000, true, 0}, {899, false, 358}, {600, false, 358}, {599, false, 302}, {900, true, 0}};
    view.resize(1000, 600);
    view.show();
    for (const Case& c : cases) {
        view.resize(c.width, 600);
        QApplication::processEvents();
        EXPECT_EQ(view.isSideBySide(), c.sideBySide) << c.width;
        const QWidget* detailArea = view.detailScroll();
        if (c.sideBySide) {
            EXPECT_EQ(preview->geometry().topLeft(), QPoint(0, 0)) << c.width;
            EXPECT_EQ(preview->height(), view.listScroll()->viewport()->height()) << c.width;
            EXPECT_EQ(detailArea->x(), preview->width() + InspectResultView::kGap) << c.width;
            EXPECT_LE(std::abs(detailArea->width() - preview->width()), 1) << c.width;
            EXPECT_EQ(view.listScroll()->verticalScrollBar()->maximum(), 0) << c.width;  // the detail scrolls, not the pair
        } else {
            EXPECT_EQ(preview->height(), c.previewHeight) << c.width;
            EXPECT_EQ(detailArea->y(), c.previewHeight + InspectResultView::kGap) << c.width;
            EXPECT_EQ(detailArea->x(), 0) << c.width;
            EXPECT_EQ(detailArea->height(), detail->height()) << c.width;  // the detail shown whole
            EXPECT_GT(view.listScroll()->verticalScrollBar()->maximum(), 0) << c.width;
        }
    }
    // Across and back before any event is handled: nothing is made again or deleted.
    view.resize(700, 600);
    view.resize(1100, 600);
    view.resize(650, 600);
    QApplication::processEvents();
    EXPECT_FALSE(view.isSideBySide());
    ASSERT_TRUE(previewAlive && detailAlive);
    EXPECT_EQ(view.preview(), preview);
    EXPECT_EQ(view.detail(), detail);
    EXPECT_EQ(preview->height(), 358);
}

TEST_F(InspectPagesTest, TheInformationAndColourResultsUseTheTwoForms)
{
    const QString photo = writeImage(dir.filePath("photo.png"), 64, 48);
    ImageInfoPage info(feedback, picker, {});
    waitForTask(info.loadImage(photo));
    auto* infoView = info.findChild<InspectResultView*>();
    ASSERT_NE(infoView, nullptr);
    EXPECT_NE(infoView->preview()->objectName(), QString());
    EXPECT_NE(infoView->detail()->findChild<InfoCard*>(QStringLiteral("info_file_card")), nullptr);
    ImageColorAnalysisPage colours(feedback, picker, {});
    waitForTask(colours.loadImage(photo));
    ASSERT_NE(colours.findChild<InspectResultView*>(), nullptr);
    EXPECT_EQ(colourNarrowPreviewHeight(QSize(500, 400)), 308);
    EXPECT_EQ(colourNarrowPreviewHeight(QSize(500, 800)), 368);
    EXPECT_EQ(colourNarrowPreviewHeight(QSize(500, 2000)), 494);
}

}  // namespace
}  // namespace tolvane
