// The effects page: its tabs and their conditional rows, presets and reset, the drop flow, the
// output names and the save flow with its folder dialog.

#include "features/image_tools/presentation/navigation/image_tools_page.h"
#include "features/image_tools/presentation/widgets/output_folder_row.h"
#include "features/image_tools/presentation/pages/image_effects/effects_preview_stage.h"
#include "features/image_tools/presentation/pages/image_effects/effects_save.h"
#include "features/image_tools/presentation/pages/image_effects/effects_tabs.h"
#include "features/image_tools/presentation/pages/image_effects/image_effects_page.h"
#include "features/image_tools/presentation/widgets/controlled_setting_text_field.h"
#include "features/image_tools/presentation/widgets/slider_setting_tile.h"
#include "features/image_tools/services/effects/image_effect_service.h"
#include "core/image_codec/raster/raster_image.h"

#include "image_files.h"
#include "testing/platform_fakes/scripted_picker.h"
#include "testing/coro/wait_for_task.h"
#include "testing/fake_node_agent/pump_until.h"

#include "core/feedback/app_feedback_notifier.h"
#include "core/widgets/tool_page/tool_page_frame.h"

#include <QDir>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace tolvane {
namespace {

using test::pumpUntil;
using test::writeImage;
using tolvane::testing::waitForTask;

// Drives a real effects page over pictures written to a temporary folder. Pictures enter through
// handleDroppedFiles and settings mostly through edit; results are read back from the tabs, the
// preview stage, the feedback state and the files on disk. The folder dialog is answered by a
// scripted picker shared between test and page. Loading and filtering for the preview run on
// workers, so tests pump until a state is reached, and those that load a picture call drain before
// the page is destroyed.
class ImageEffectsPageTest : public ::testing::Test {
protected:
    QString path(const QString& name) const { return dir.filePath(name); }
    // Returns once the drop has been handled, which does not mean the preview is ready: a test
    // that looks at preview pixels must still pump until the stage is loaded and current.
    std::unique_ptr<ImageEffectsPage> pageWith(const QString& picture, int tab = 0)
    {
        auto page = std::make_unique<ImageEffectsPage>(tab, feedback, picker, [] {});
        waitForTask(page->handleDroppedFiles({picture}));
        return page;
    }
    // Returns void because ASSERT_* needs it. A failed assertion leaves only this helper, so the
    // calling test runs on. A run that ends without saving, as after a cancelled dialog, also
    // counts as over.
    static void saveToEnd(ImageEffectsPage& page)
    {
        ASSERT_TRUE(page.startRun());
        ASSERT_TRUE(pumpUntil([&page] { return page.run().status().isOver(); }));
    }
    // Three states count as settled: no stage, a broken picture, or a filtered copy that matches
    // the latest settings. Broken is accepted separately so that the wait does not depend on such
    // a picture becoming current.
    void drain(ImageEffectsPage& page)
    {
        // The preview reads and filters on workers; wait for the latest copy before tearing down.
        EXPECT_TRUE(pumpUntil([&] { return !page.stage() || (page.stage()->isLoaded() && (page.stage()->isBroken() || page.stage()->isCurrent())); }));
    }

    // googletest builds a new fixture for each test, so tests can reuse names such as a.png
    // without meeting each other's files.
    QTemporaryDir dir;
    AppFeedbackNotifier feedback;
    // The test keeps its own handle to append folder answers and count the questions. With no
    // folder appended, the dialog behaves as cancelled.
    std::shared_ptr<test::ScriptedPicker> picker = std::make_shared<test::ScriptedPicker>();
};

TEST_F(ImageEffectsPageTest, OpensOnTheTabOfItsToolIdClamped)
{
    ImageToolsPage tools(feedback, picker, {});
    ASSERT_TRUE(tools.navigateToTool("border"));
    auto* border = qobject_cast<ImageEffectsPage*>(tools.topPage());
    // qobject_cast yields null when the top page is of another type, so this must stop the test
    // before the pointer is used.
    ASSERT_NE(border, nullptr);
    EXPECT_EQ(border->currentTab(), 3);
    ASSERT_TRUE(tools.navigateToTool("filters"));
    EXPECT_EQ(qobject_cast<ImageEffectsPage*>(tools.topPage())->currentTab(), 1);
    // Tab indexes run from 0 to 3, so 9 ends on 3 and -2 on 0.
    EXPECT_EQ(ImageEffectsPage(9, feedback, picker, {}).currentTab(), 3);
    EXPECT_EQ(ImageEffectsPage(-2, feedback, picker, {}).currentTab(), 0);
}

TEST_F(ImageEffectsPageTest, OutputNamesKeepTheNameAndItsExtension)
{
    // The extension keeps its capitals. A name without one gets .jpg, and a missing name becomes
    // "image".
    EXPECT_EQ(EffectsSave::outputPathFor(QString("Holiday.PNG"), "/out", "_effect"), "/out/Holiday_effect.PNG");
    EXPECT_EQ(EffectsSave::outputPathFor(QString("scan"), "/out", "_effect"), "/out/scan_effect.jpg");
    EXPECT_EQ(EffectsSave::outputPathFor(std::nullopt, "/out", "_x"), "/out/image_x.jpg");
    EffectsSettings settings;
    // Fractions are cut toward zero, not rounded: 10.9 gives 10 where rounding would give 11, and
    // -0.7 gives 0 instead of -1.
    settings.brightness = 10.9;
    settings.hue = -0.7;
    settings.filter = "sepia";
    settings.blurType = "motion";
    const ImageEffectOptions options = EffectsSave::optionsFor(settings, "/in.jpg", "/out.jpg", "_e");
    EXPECT_EQ(options.brightness, 10);
    EXPECT_EQ(options.hue, 0);
    EXPECT_EQ(options.filter, FilterType::sepia);
    EXPECT_EQ(options.blurType, BlurType::motion);
    EXPECT_EQ(options.borderColor, 0xFFFFFFFFu);
}

TEST_F(ImageEffectsPageTest, DropsTakeTheFirstUsablePictureAtTheTopOfAFolder)
{
    QDir(dir.path()).mkpath("deep/sub");
    // The only picture lies one level down, and a dropped folder is searched at its top level
    // only, so nothing is chosen.
    writeImage(path("deep/sub/inner.png"), 8, 8);
    ImageEffectsPage page(0, feedback, picker, {});
    waitForTask(page.handleDroppedFiles({path("deep")}));
    EXPECT_FALSE(page.chosenFile().has_value());
    EXPECT_EQ(feedback.state()->message, "没有找到支持的图片文件");
    // An unsupported file beside the picture, which the drop has to pass over. The same page is
    // used again, so a fruitless drop must not block the next one.
    QFile notes(path("deep/notes.txt"));
    ASSERT_TRUE(notes.open(QIODevice::WriteOnly));
    notes.close();
    writeImage(path("deep/top.png"), 8, 8);
    waitForTask(page.handleDroppedFiles({path("deep")}));
    EXPECT_EQ(page.chosenFile().value_or(QString()), path("deep/top.png"));
    EXPECT_EQ(page.fileName().value_or(QString()), "top.png");
    ASSERT_NE(page.frame()->bottomBar(), nullptr);
    drain(page);
    page.replaceImage();
    EXPECT_EQ(page.frame()->bottomBar(), nullptr);
}

TEST_F(ImageEffectsPageTest, TabsShowTheirConditionalRowsAndPresetsSetOnlyTheirFields)
{
    auto page = pageWith(writeImage(path("a.png"), 40, 30));
    // Guards the static_casts below, which index the tabs and check no types: the order must stay
    // colour, filters, blur, border.
    ASSERT_EQ(page->tabs().size(), 4);
    auto* colour = static_cast<ColorAdjustTab*>(page->tabs()[0]);
    auto* filters = static_cast<FiltersTab*>(page->tabs()[1]);
    auto* blur = static_cast<BlurSharpenTab*>(page->tabs()[2]);
    auto* border = static_cast<BorderTab*>(page->tabs()[3]);
    // isHidden reads the widget's own flag, so it works although the page is never shown;
    // isVisible would be false throughout.
    EXPECT_TRUE(filters->intensitySlider()->isHidden());
    page->edit([](EffectsSettings& s) { s.filter = "vintage"; });
    EXPECT_FALSE(filters->intensitySlider()->isHidden());
    EXPECT_EQ(filters->intensitySlider()->badgeText(), "100%");
    EXPECT_TRUE(blur->blurDescription()->isHidden());
    page->edit([](EffectsSettings& s) {
        s.blurAmount = 5;
        s.blurType = "radial";
        s.sharpen = 1;
    });
    EXPECT_FALSE(blur->blurDescription()->isHidden());
    EXPECT_EQ(blur->blurDescription()->text(), "径向模糊：从中心向外扩散的模糊效果");
    // The preview sharpens as the saved picture does, so no note says otherwise.
    EXPECT_EQ(blur->findChild<QLabel*>(QStringLiteral("image_effects_sharpen_note")), nullptr);
    EXPECT_TRUE(border->widthSlider()->isHidden());
    page->edit([](EffectsSettings& s) { s.borderEnabled = true; });
    EXPECT_FALSE(border->widthSlider()->isHidden());

    // Values that the vivid preset does not set, so they show whether it leaves other fields
    // alone. The auto preset does set contrast, and replaces the 8 with 15.
    page->edit([](EffectsSettings& s) {
        s.brightness = 7;
        s.contrast = 8;
    });
    colour->presetChips()[3]->click();  // vivid
    EXPECT_EQ(page->settings().brightness, 7);
    EXPECT_EQ(page->settings().contrast, 8);
    EXPECT_EQ(page->settings().saturation, 50);
    colour->presetChips()[0]->click();  // auto optimise
    EXPECT_EQ(page->settings().contrast, 15);
    EXPECT_EQ(colour->sliders()[1]->badgeText(), "15");
    EXPECT_FALSE(colour->sliders()[1]->isNeutral());

    page->edit([](EffectsSettings& s) { s.outputDir = "/chosen"; });
    // The suffix is held as typed, spaces included. It and the folder survive resetAll, while
    // filter and border return to their defaults.
    page->setSuffix(" _mine ");
    page->resetAll();
    EXPECT_EQ(page->settings().outputDir, "/chosen");
    EXPECT_EQ(page->suffixText(), " _mine ");
    EXPECT_EQ(page->settings().filter, "none");
    EXPECT_FALSE(page->settings().borderEnabled);
    // Every tab shows the same folder and suffix.
    for (EffectsTab* tab : page->tabs()) {
        EXPECT_EQ(tab->output()->folderBox()->shownText(), "/chosen");
        EXPECT_TRUE(tab->output()->folderBox()->showsChosenMark());
        EXPECT_EQ(tab->output()->suffixField()->lineEdit()->text(), " _mine ");
    }
    drain(*page);
}

TEST_F(ImageEffectsPageTest, BadgesTruncateAndMarkValuesOffTheMiddle)
{
    EXPECT_EQ(EffectsSlider::badgeTextFor(-0.5, 0), "0");
    EXPECT_EQ(EffectsSlider::badgeTextFor(1.0, 2), "1.00");
    // Neutral means the middle of the range, here (0.1 + 3) / 2 = 1.55, so a gamma of 1.0 counts
    // as moved.
    EffectsSlider gamma("Gamma", 0.1, 3, 2, {}, "gamma");
    gamma.setValue(1.0);
    EXPECT_FALSE(gamma.isNeutral());
    gamma.setValue(1.55);
    EXPECT_TRUE(gamma.isNeutral());
    EXPECT_EQ(gamma.badgeText(), "1.55");
    EffectsSlider brightness("亮度", -100, 100, 0, {}, "b");
    // The badge cuts -0.5 to "0", yet the slider is not neutral, because neutrality is judged on
    // the value and not on the shown text.
    brightness.setValue(-0.5);
    EXPECT_EQ(brightness.badgeText(), "0");
    EXPECT_FALSE(brightness.isNeutral());
}

TEST_F(ImageEffectsPageTest, SavingAsksForAFolderFirstAndWritesNumberedFiles)
{
    auto page = pageWith(writeImage(path("IMG.JPG"), 40, 30));
    saveToEnd(*page);  // the folder dialog is cancelled: nothing happens
    EXPECT_EQ(picker->folderQuestions, 1);
    EXPECT_FALSE(feedback.state().has_value());
    QDir(dir.path()).mkpath("out");
    picker->folders.append(path("out"));
    // A suffix of spaces only falls back to "_effect", as the file name below shows.
    page->setSuffix("   ");
    page->edit([](EffectsSettings& s) {
        s.brightness = 10.9;
        s.borderEnabled = true;
        s.borderWidth = 5;
    });
    saveToEnd(*page);
    EXPECT_FALSE(page->isBusy());
    ASSERT_EQ(feedback.state()->severity, AppFeedbackSeverity::success);
    EXPECT_EQ(feedback.state()->message, "输出文件：" + path("out/IMG_effect.JPG"));
    // The border is added on every side: 40 + 2 * 5 = 50 wide and 30 + 2 * 5 = 40 high.
    EXPECT_EQ(QImage(path("out/IMG_effect.JPG")).size(), QSize(50, 40));
    // Saving again to the same folder must not overwrite the first result, so the second file gets
    // "_1".
    saveToEnd(*page);
    EXPECT_EQ(feedback.state()->message, "输出文件：" + path("out/IMG_effect_1.JPG"));

    // The page still has the picture loaded, but saving needs the input file on disk and reports
    // an error once it is gone.
    QFile::remove(path("IMG.JPG"));
    saveToEnd(*page);
    EXPECT_EQ(feedback.state()->severity, AppFeedbackSeverity::error);
    EXPECT_NE(feedback.state()->message.indexOf("保存失败: 输入文件不存在: "), -1);
    drain(*page);
}

TEST_F(ImageEffectsPageTest, ThePreviewIsTheSameComputationAsTheWrittenPicture)
{
    // An edge, so that sharpening has something to work on.
    const QString file = path("edge.png");
    // Two flat halves that meet at x = 20.
    QImage edge(40, 30, QImage::Format_RGB32);
    edge.fill(QColor(40, 120, 200));
    for (int y = 0; y < 30; ++y)
        for (int x = 20; x < 40; ++x)
            edge.setPixelColor(x, y, QColor(230, 220, 90));
    ASSERT_TRUE(edge.save(file));
    auto page = pageWith(file);
    ASSERT_NE(page->stage(), nullptr);
    ASSERT_TRUE(pumpUntil([&] { return page->stage()->isLoaded(); }));
    EffectsSettings settings;
    settings.sharpen = 60;
    settings.hue = 30;
    settings.gamma = 1.4;
    settings.filter = QStringLiteral("vintage");
    // Goes straight to the stage, so the page's own settings stay at their defaults.
    page->stage()->setSettings(settings, false);
    ASSERT_TRUE(pumpUntil([&] { return page->stage()->isCurrent() && !page->stage()->filtered().isNull(); }));

    // Output folder and suffix stay empty because render hands back pixels. The picture is small
    // enough to be previewed at full size, which lets the next check demand exact equality.
    const RasterImage written =
        ImageEffectService::render(decodeRasterFile(file), EffectsSave::optionsFor(settings, file, {}, {}));
    EXPECT_EQ(page->stage()->filtered(), written.pixels);
    drain(*page);
}

// Scaled by the decoder in its own format, a 1-bit picture came back black; the saved picture
// keeps its colour, and so does the preview.
TEST_F(ImageEffectsPageTest, ALargeOneBitPictureKeepsItsColourInThePreview)
{
    const QString file = path("mono.png");
    QImage mono(2000, 1000, QImage::Format_Mono);
    // Index 0 is black and index 1 green; fill(1) makes every pixel green, so a lost colour table
    // would show.
    mono.setColorTable({qRgb(0, 0, 0), qRgb(0, 255, 0)});
    mono.fill(1);
    ASSERT_TRUE(mono.save(file));
    auto page = pageWith(file);
    ASSERT_NE(page->stage(), nullptr);
    ASSERT_TRUE(pumpUntil([&] { return page->stage()->isLoaded() && page->stage()->isCurrent() && !page->stage()->filtered().isNull(); }));
    const QImage& shown = page->stage()->filtered();
    // The preview is scaled by 0.45 with its proportions kept: 2000 x 1000 becomes 900 x 450.
    EXPECT_EQ(shown.size(), QSize(900, 450));
    EXPECT_EQ(shown.pixelColor(450, 225), QColor(0, 255, 0));
    EXPECT_EQ(shown.pixelColor(0, 0), QColor(0, 255, 0));
    drain(*page);
}

TEST_F(ImageEffectsPageTest, HoldingThePreviewShowsTheOriginal)
{
    auto page = pageWith(writeImage(path("a.png"), 40, 30));
    ASSERT_NE(page->stage(), nullptr);
    EXPECT_EQ(page->stage()->hintText(), "长按查看原图");
    // The hint must follow the switch both ways, so it is checked again after release.
    page->setShowingOriginal(true);
    EXPECT_EQ(page->stage()->hintText(), "正在查看原图");
    page->setShowingOriginal(false);
    EXPECT_EQ(page->stage()->hintText(), "长按查看原图");
    drain(*page);
}

}  // namespace
}  // namespace tolvane
