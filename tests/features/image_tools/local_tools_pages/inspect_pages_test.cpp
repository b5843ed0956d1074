#include "features/image_tools/presentation/navigation/image_tools_page.h"
#include "features/image_tools/presentation/pages/local_tools/common/info_card.h"
#include "features/image_tools/presentation/pages/local_tools/inspect/inspect_pages.h"
#include "features/image_tools/presentation/pages/local_tools/inspect/inspect_result_view.h"

#include "../pages/image_files.h"
#include "inspect_images.h"
#include "loaded_inspector.h"
#include "testing/platform_fakes/scripted_picker.h"
#include "testing/coro/held_workers.h"
#include "testing/coro/run_to_end.h"

#include "core/feedback/app_feedback_notifier.h"
#include "core/widgets/tool_page/tool_file_input.h"
#include "core/widgets/tool_page/tool_page_frame.h"

#include <QAbstractButton>
#include <QApplication>
#include <QFile>
#include <QLabel>
#include <QPointer>
#include <QScrollArea>
#include <QScrollBar>
#include <QTemporaryDir>
#include <QThreadPool>
#include <QVBoxLayout>

#include <gtest/gtest.h>

namespace tolvane {
namespace {

using test::writeImage;
using tolvane::testing::runToEnd;
using test::load;

// Whether the page shows its child of that kind (and name): each state's parts are kept, hidden
// while another state holds.
template <class Widget, class Page>
bool shows(const Page& page, const QString& name = {})
{
    const Widget* child = page.template findChild<Widget*>(name);
    return child != nullptr && child->isVisibleTo(&page);
}

// Lets every load the test started finish its work and come back, also those whose result is
// no longer wanted: what they do then is what a late result would do.
void settleWorkers()
{
    for (int round = 0; round < 3; ++round) {
        QThreadPool::globalInstance()->waitForDone();
        QCoreApplication::processEvents();
    }
}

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
    load(page, photo);
    ASSERT_TRUE(page.info());
    auto* props = page.findChild<InfoCard*>(QStringLiteral("info_props_card"));
    ASSERT_NE(props, nullptr);
    EXPECT_EQ(props->valueAt(4), QStringLiteral("16:9"));
    load(page, dir.filePath("gone.png"));
    EXPECT_EQ(page.run().status().phase, ToolRunPhase::failed);
    ASSERT_TRUE(feedback.state());
    EXPECT_EQ(feedback.state()->severity, AppFeedbackSeverity::error);
    EXPECT_EQ(feedback.state()->message, QStringLiteral("无法读取图片信息: 图片文件不存在"));
    EXPECT_EQ(page.info()->width, 1920);
}

// The older load is still working when the newer image is chosen; whether it would have worked or
// failed, and whenever it comes back, only the newer image is shown and nothing is reported of it.
TEST_F(InspectPagesTest, ALateResultNeverReplacesANewerOne)
{
    const QString second = writeImage(dir.filePath("second.png"), 80, 60);
    const QString olders[] = {writeImage(dir.filePath("first.png"), 40, 30), dir.filePath("gone.png")};
    for (const QString& older : olders) {
        AppFeedbackNotifier quiet;
        ImageInfoPage page(quiet, picker, {});
        // Both loads wait for a worker, so the second is still going when the test looks, and the
        // first one's result comes back after the second began, however fast a worker would be.
        tolvane::testing::HeldWorkers held;
        ASSERT_TRUE(page.loadImage(older));
        ASSERT_TRUE(page.loadImage(second));
        auto* busy = page.findChild<QLabel*>(QStringLiteral("inspect_busy"));
        ASSERT_NE(busy, nullptr);
        EXPECT_TRUE(busy->isVisibleTo(&page));
        EXPECT_EQ(busy->text(), QStringLiteral("正在分析图片..."));
        held.release();
        ASSERT_TRUE(runToEnd(page.run()));
        settleWorkers();
        EXPECT_EQ(page.run().status().phase, ToolRunPhase::done) << older.toStdString();
        ASSERT_TRUE(page.info()) << older.toStdString();
        EXPECT_EQ(page.info()->width, 80) << older.toStdString();
        auto* name = page.findChild<QLabel*>(QStringLiteral("inspect_file_name"));
        ASSERT_NE(name, nullptr) << older.toStdString();
        EXPECT_EQ(name->text(), QStringLiteral("second.png")) << older.toStdString();
        EXPECT_FALSE(quiet.state()) << older.toStdString();
    }
}

// A colour count chosen while the analysis for the one before still runs: the newer count's
// analysis is the one shown.
TEST_F(InspectPagesTest, AColourCountChosenDuringAnAnalysisWins)
{
    const QString path = test::writeBands(dir.filePath("bands.png"));
    ImageColorAnalysisPage page(feedback, picker, {});
    ASSERT_TRUE(page.loadImage(path));
    ASSERT_TRUE(page.setColorCount(4));
    ASSERT_TRUE(runToEnd(page.run()));
    settleWorkers();
    ASSERT_TRUE(page.analysis());
    EXPECT_EQ(page.analysis()->dominantColors.size(), 4);
    load(page, path);  // the count stays
    EXPECT_EQ(page.analysis()->dominantColors.size(), 4);
    ASSERT_TRUE(page.setColorCount(12));
    ASSERT_TRUE(runToEnd(page.run()));
    EXPECT_EQ(page.analysis()->dominantColors.size(), 12);
}

// An inspector closed, and one cleared, while its load of a missing file runs: the failure comes
// back to nobody, and the cleared page keeps its drop zone. The workers are held until both ended
// their loads: a missing file fails at once, and a worker done before the load awaited it ended
// the load within its start, before the page was closed or cleared.
template <class Page>
void expectAnEndedLoadNeverReachesThePage(const std::shared_ptr<test::ScriptedPicker>& picker, const QString& gone)
{
    tolvane::testing::HeldWorkers held;
    AppFeedbackNotifier left;
    auto* leaving = new Page(left, picker, {});
    ASSERT_TRUE(leaving->loadImage(gone));
    delete leaving;

    AppFeedbackNotifier cleared;
    Page clearing(cleared, picker, {});
    ASSERT_TRUE(clearing.loadImage(gone));
    clearing.clearImage();
    EXPECT_EQ(clearing.run().status().phase, ToolRunPhase::idle);

    held.release();
    settleWorkers();
    EXPECT_FALSE(left.state());
    EXPECT_FALSE(cleared.state());
    EXPECT_TRUE(shows<ToolFileInput>(clearing));
    EXPECT_FALSE(shows<InspectResultView>(clearing));
}

TEST_F(InspectPagesTest, ALoadEndedByLeavingOrClearingNeverReachesThePage)
{
    const QString gone = dir.filePath("gone.png");
    expectAnEndedLoadNeverReachesThePage<ImageInfoPage>(picker, gone);
    expectAnEndedLoadNeverReachesThePage<ImageExifPage>(picker, gone);
    expectAnEndedLoadNeverReachesThePage<ImageColorAnalysisPage>(picker, gone);
}

// The app bar's clear of one inspector: none before an image; there once one loaded and while the
// next loads; pressed then, the drop zone is back, the load still going never shows, and the
// clear is gone again.
template <class Page>
void expectTheAppBarClearFollowsTheImage(const std::shared_ptr<test::ScriptedPicker>& picker, const QString& key, bool labelled,
                                         const QString& photo, const QString& next)
{
    SCOPED_TRACE(key.toStdString());
    AppFeedbackNotifier feedback;
    Page page(feedback, picker, {});
    auto* clear = page.template findChild<QAbstractButton*>(key);
    ASSERT_NE(clear, nullptr);
    auto* frame = page.template findChild<ToolPageFrame*>();
    ASSERT_NE(frame, nullptr);
    EXPECT_TRUE(frame->appBar()->isAncestorOf(clear));
    // The labelled clear reads "清空"; the glyph alone says it in its tooltip.
    EXPECT_EQ(labelled ? clear->text() : clear->toolTip(), QStringLiteral("清空"));
    EXPECT_FALSE(clear->isVisibleTo(&page));

    load(page, photo);
    EXPECT_TRUE(clear->isVisibleTo(&page));
    ASSERT_TRUE(page.loadImage(next));
    EXPECT_TRUE(clear->isVisibleTo(&page));

    clear->click();
    EXPECT_EQ(page.run().status().phase, ToolRunPhase::idle);
    EXPECT_FALSE(clear->isVisibleTo(&page));
    settleWorkers();
    EXPECT_TRUE(shows<ToolFileInput>(page));
    EXPECT_FALSE(shows<QLabel>(page, QStringLiteral("inspect_busy")));
    EXPECT_FALSE(shows<QLabel>(page, QStringLiteral("inspect_file_name")));
    EXPECT_FALSE(clear->isVisibleTo(&page));
    EXPECT_FALSE(feedback.state());
}

TEST_F(InspectPagesTest, TheAppBarClearIsThereWhileAnImageIsChosenAndDropsTheLoadStillGoing)
{
    const QString photo = writeImage(dir.filePath("photo.png"), 64, 48);
    const QString next = writeImage(dir.filePath("next.png"), 32, 24);
    expectTheAppBarClearFollowsTheImage<ImageInfoPage>(picker, QStringLiteral("info_clear_all"), true, photo, next);
    expectTheAppBarClearFollowsTheImage<ImageExifPage>(picker, QStringLiteral("exif_clear_all"), true, photo, next);
    expectTheAppBarClearFollowsTheImage<ImageColorAnalysisPage>(picker, QStringLiteral("color_analysis_clear_all"), false, photo, next);
}

TEST_F(InspectPagesTest, ExifWithoutTagsAndColoursOfAPicture)
{
    const QString png = writeImage(dir.filePath("plain.png"), 20, 20, QColor(255, 0, 0));
    ImageExifPage exif(feedback, picker, {});
    load(exif, png);
    EXPECT_FALSE(exif.data());
    EXPECT_TRUE(shows<QLabel>(exif, QStringLiteral("exif_no_data")));
    exif.selectCategory("gps");
    EXPECT_TRUE(shows<QLabel>(exif, QStringLiteral("exif_no_data")));
    exif.clearImage();
    EXPECT_EQ(exif.category(), "gps");

    ImageColorAnalysisPage colours(feedback, picker, {});
    load(colours, png);
    ASSERT_TRUE(colours.analysis());
    EXPECT_EQ(colours.analysis()->dominantColors.first().color, QColor(224, 0, 0));
    ASSERT_TRUE(colours.setColorCount(16));
    ASSERT_TRUE(runToEnd(colours.run()));
    EXPECT_EQ(colours.analysis()->dominantColors.size(), 1);
}

TEST_F(InspectPagesTest, InfoSaysWhichBoundAPictureTooLargeToDecodePasses)
{
    ImageInfoPage page(feedback, picker, {});
    load(page, QStringLiteral(TOLVANE_WIDE_SCREEN_GIF));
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
    load(info, photo);
    auto* infoView = info.findChild<InspectResultView*>();
    ASSERT_NE(infoView, nullptr);
    EXPECT_NE(infoView->preview()->objectName(), QString());
    EXPECT_NE(infoView->detail()->findChild<InfoCard*>(QStringLiteral("info_file_card")), nullptr);
    ImageColorAnalysisPage colours(feedback, picker, {});
    load(colours, photo);
    ASSERT_NE(colours.findChild<InspectResultView*>(), nullptr);
    EXPECT_EQ(colourNarrowPreviewHeight(QSize(500, 400)), 308);
    EXPECT_EQ(colourNarrowPreviewHeight(QSize(500, 800)), 368);
    EXPECT_EQ(colourNarrowPreviewHeight(QSize(500, 2000)), 494);
}

}  // namespace
}  // namespace tolvane
