/*
 * Drives the single-image watermark page without a window: files are dropped or folders picked, a
 * run is started, and the page's state, the latest feedback message and the files on disk are
 * checked. Pictures are written into a temporary folder, and the folder dialog is answered from a
 * scripted queue. Each run is pumped to its end before the next step, since later checks depend on
 * the files and settings an earlier run left behind.
 */
#include "features/image_tools/presentation/pages/image_watermark/image_watermark_page.h"
#include "features/image_tools/presentation/pages/image_watermark/single_watermark_actions.h"
#include "features/image_tools/presentation/pages/watermark_common/watermark_settings_panel.h"
#include "features/image_tools/presentation/pages/watermark_common/watermark_type_tabs.h"
#include "features/image_tools/presentation/widgets/select_setting_tile.h"

#include "image_files.h"
#include "testing/platform_fakes/scripted_picker.h"
#include "testing/coro/wait_for_task.h"
#include "testing/fake_node_agent/pump_until.h"

#include "core/feedback/app_feedback_notifier.h"

#include <QDir>
#include <QFile>
#include <QPushButton>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace tolvane {
namespace {

using test::pumpUntil;
using test::writeImage;
using tolvane::testing::waitForTask;

// The pages are locals of each test body, so they are destroyed before the folder, notifier and
// picker they were given. GoogleTest builds a new fixture for each test, so feedback starts empty
// and the dialog count at zero.
class SingleWatermarkPageTest : public ::testing::Test {
protected:
    QString path(const QString& name) const { return dir.filePath(name); }
    // Over includes cancelled, so callers check the phase or the feedback themselves. A failed
    // ASSERT here leaves only this helper, and the calling test goes on.
    static void applyToEnd(ImageWatermarkPage& page)
    {
        ASSERT_TRUE(page.startRun());
        ASSERT_TRUE(pumpUntil([&page] { return page.run().status().isOver(); }));
    }

    QTemporaryDir dir;
    AppFeedbackNotifier feedback;
    std::shared_ptr<test::ScriptedPicker> picker = std::make_shared<test::ScriptedPicker>();
};

TEST_F(SingleWatermarkPageTest, OpensOnTheTabOfItsType)
{
    ImageWatermarkPage image(QStringLiteral("image"), feedback, picker, {});
    EXPECT_EQ(image.settings().type, "image");
    EXPECT_EQ(image.settingsPanel()->typeTabs()->currentIndex(), 1);
    EXPECT_EQ(image.settingsPanel()->textField(), nullptr);
    // An unknown type falls back to text, the tab at index 0.
    ImageWatermarkPage other(QStringLiteral("anything"), feedback, picker, {});
    EXPECT_EQ(other.settings().type, "text");
    EXPECT_EQ(other.settingsPanel()->typeTabs()->currentIndex(), 0);
}

TEST_F(SingleWatermarkPageTest, DropsAndFoldersPickTheFirstImageAtTheTopLevel)
{
    QDir(dir.path()).mkpath("sub");
    writeImage(path("sub/deep.png"), 10, 10);
    // The text file exists on disk, so it is passed over for its kind and not for being absent.
    QFile notes(path("notes.txt"));
    notes.open(QIODevice::WriteOnly);
    notes.close();
    EXPECT_FALSE(SingleWatermarkActions::firstImageInFolderNow(dir.path()).has_value());  // only below
    writeImage(path("top.jpg"), 10, 10);
    // The text file comes first and is skipped; the folder after it then yields top.jpg, while
    // sub/deep.png stays out of reach.
    const auto found = SingleWatermarkActions::resolveDroppedPathsNow({path("notes.txt"), dir.path()});
    ASSERT_TRUE(found.has_value());
    EXPECT_EQ(found->name, "top.jpg");

    ImageWatermarkPage page(QStringLiteral("text"), feedback, picker, {});
    waitForTask(page.handleDroppedFiles({path("notes.txt")}));
    EXPECT_FALSE(page.chosenFile().has_value());
    EXPECT_EQ(feedback.state()->message, "没有找到支持的图片文件");
    waitForTask(page.selectFolder());  // cancelled: the same warning kind
    EXPECT_EQ(feedback.state()->severity, AppFeedbackSeverity::warning);
    picker->folders.append(dir.path());
    waitForTask(page.selectFolder());
    ASSERT_TRUE(page.chosenFile().has_value());
    EXPECT_EQ(page.chosenFile(), path("top.jpg"));
}

TEST_F(SingleWatermarkPageTest, WebpInputIsWrittenAsNumberedPngCopies)
{
    const QString photo = writeImage(path("photo.webp"), 120, 80);
    ImageWatermarkPage page(QStringLiteral("text"), feedback, picker, {});
    waitForTask(page.handleDroppedFiles({photo}));
    ASSERT_TRUE(page.chosenFile().has_value());
    applyToEnd(page);
    EXPECT_FALSE(page.isBusy());
    EXPECT_EQ(feedback.state()->severity, AppFeedbackSeverity::success);
    EXPECT_EQ(feedback.state()->message, "输出文件：" + path("photo_watermarked.png"));
    // The first run's photo_watermarked.png is still there, so the second run takes the suffix _1
    // and does not overwrite it.
    applyToEnd(page);
    EXPECT_EQ(feedback.state()->message, "输出文件：" + path("photo_watermarked_1.png"));
    EXPECT_TRUE(QFile::exists(photo));
}

TEST_F(SingleWatermarkPageTest, CustomOutputWithoutAFolderAsksAndStopsWhenCancelled)
{
    const QString photo = writeImage(path("a.jpg"), 60, 40);
    ImageWatermarkPage page(QStringLiteral("text"), feedback, picker, {});
    waitForTask(page.handleDroppedFiles({photo}));
    page.settingsPanel()->findChild<SelectSettingTile*>("watermark_output_mode")->chips()[1]->click();
    // The folder queue is empty, so the picker answers nullopt: the run does start, then ends as
    // cancelled, with no message and no new file.
    applyToEnd(page);
    EXPECT_EQ(picker->folderQuestions, 1);
    EXPECT_EQ(page.run().status().phase, ToolRunPhase::cancelled);
    EXPECT_FALSE(feedback.state().has_value());
    EXPECT_EQ(QDir(dir.path()).entryList(QDir::Files), QStringList({"a.jpg"}));

    // No watermark picture: a warning before any dialog, nothing written.
    ImageWatermarkPage picture(QStringLiteral("image"), feedback, picker, {});
    waitForTask(picture.handleDroppedFiles({photo}));
    picture.settingsPanel()->findChild<SelectSettingTile*>("watermark_output_mode")->chips()[1]->click();
    EXPECT_FALSE(picture.startRun());
    EXPECT_EQ(feedback.state()->message, "请先选择水印图片");
    // Both pages share one picker, so the count of 1 is still the first page's question.
    EXPECT_EQ(picker->folderQuestions, 1);
    EXPECT_FALSE(picture.isBusy());

    // The folder answered is the page's folder from then on, and the watermark goes there.
    QDir(dir.path()).mkpath("out");
    picker->folders.append(path("out"));
    applyToEnd(page);
    EXPECT_EQ(page.settings().outputDir, path("out"));
    EXPECT_EQ(feedback.state()->message, "输出文件：" + path("out/a_watermarked.jpg"));
    // The queue is empty again, so another question would cancel this run. The count stays at 2,
    // one cancelled and one answered, because the folder is remembered.
    applyToEnd(page);
    EXPECT_EQ(picker->folderQuestions, 2);
}

}  // namespace
}  // namespace tolvane
