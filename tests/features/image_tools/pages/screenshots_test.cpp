// Offscreen pictures of the catalogue and of the batch watermark page with a list of images, in
// the simplified Chinese texts the app ships; saved beside the test binaries when
// TOLVANE_TEST_BIN_DIR is set.

#include "features/image_tools/presentation/navigation/image_tools_page.h"
#include "features/image_tools/presentation/pages/image_batch_watermark/image_batch_watermark_page.h"
#include "core/widgets/file_tiles/file_tile_view.h"
#include "core/widgets/file_tiles/tile_pictures.h"
#include "features/image_tools/presentation/pages/image_watermark/image_watermark_page.h"
#include "features/image_tools/presentation/pages/image_watermark/watermark_preview.h"
#include "features/image_tools/presentation/pages/image_effects/effects_preview_stage.h"
#include "features/image_tools/presentation/pages/image_effects/image_effects_page.h"
#include "features/image_tools/presentation/pages/composition_common/thumbnail_cache.h"
#include "features/image_tools/presentation/pages/image_stitch/image_stitch_page.h"
#include "features/image_tools/presentation/pages/image_gif/image_gif_page.h"
#include "features/image_tools/presentation/pages/image_overlay/image_overlay_page.h"

#include "image_files.h"
#include "testing/platform_fakes/scripted_picker.h"
#include "testing/coro/wait_for_task.h"
#include "testing/fake_node_agent/pump_until.h"
#include "testing/themed_placement/themed_placement.h"

#include "core/feedback/app_feedback_notifier.h"
#include "core/i18n/i18n_service.h"
#include "core/i18n/translation_asset.h"
#include "core/i18n/tr.h"
#include "core/theme/app_theme.h"

#include <QApplication>
#include <QDir>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace tolvane::test {
namespace {

// A translation table filled straight from the packaged assets, so the pictures show real texts
// without starting the translation service.
class PackagedTable : public TranslationTable {
public:
    explicit PackagedTable(const QString& language)
    {
        const QStringList assets = listTranslationAssets(I18nService::kDefaultAssetRoot);
        // A language may be spread over several assets; they are merged into one hash, where a key
        // met again takes the later text.
        for (const QString& path : translationAssetsOfTag(assets, language)) {
            // An asset that cannot be loaded is skipped without a failure, which is why the
            // fixture checks for a known key afterwards.
            if (const auto table = loadTranslationAsset(I18nService::kDefaultAssetRoot, path)) {
                texts_.insert(*table);
            }
        }
    }
    bool has(const QString& key) const { return texts_.contains(key); }
    QString translate(const QString& key, const TrArgs& args, const std::optional<QString>& fallback) const override
    {
        // A missing key gives the fallback, and without a fallback the key itself; arguments are
        // filled in afterwards in either case.
        return replaceArgs(texts_.value(key, fallback.value_or(key)), args);
    }

private:
    QHash<QString, QString> texts_;
};

// Shares one table, notifier, picker and theme with the pages of a test. googletest makes a new
// fixture for each test, so no state is carried from one to the next.
class ImageToolsScreenshots : public ::testing::Test {
protected:
    void SetUp() override
    {
        table = std::make_shared<PackagedTable>(QStringLiteral("zh_CN"));
        // Without this check, missing assets would still give pictures, only with raw keys in
        // place of the texts.
        ASSERT_TRUE(table->has(QStringLiteral("image_tools.full.title")));
        setEffectiveTranslationTable(table);
    }
    // The effective table is global, so it is reset here and later tests in the same process do
    // not see this one.
    void TearDown() override { setEffectiveTranslationTable(nullptr); }

    std::shared_ptr<PackagedTable> table;
    AppFeedbackNotifier feedback;
    std::shared_ptr<ScriptedPicker> picker = std::make_shared<ScriptedPicker>();
    ThemeData theme = AppTheme::lightThemeFor(AppThemeFamily::minimal, defaultThemeSeedColor);
};

TEST_F(ImageToolsScreenshots, Catalogue)
{
    auto* page = new ImageToolsPage(feedback, picker, {});
    ThemedPlacement placed(page, theme);
    // A fixed window size keeps the layout comparable from one run to the next; the events that
    // follow let it settle before the picture is taken.
    placed.view()->window()->resize(1280, 900);
    QApplication::processEvents();
    EXPECT_TRUE(saveTestScreenshot(placed.frame(), QStringLiteral("image_tools_catalogue.png")));
}

TEST_F(ImageToolsScreenshots, BatchWatermarkWithImages)
{
    QTemporaryDir dir;
    const QColor colours[] = {QColor(200, 90, 60), QColor(60, 140, 200), QColor(90, 170, 90), QColor(220, 180, 60)};
    QStringList paths;
    for (int i = 0; i < 4; ++i) {
        // The last image is 800 wide and the others 640, so the list holds more than one aspect
        // ratio.
        paths.append(writeImage(dir.filePath(QStringLiteral("photo_%1.jpg").arg(i)), i == 3 ? 800 : 640, 480, colours[i]));
    }
    auto* page = new ImageBatchWatermarkPage(feedback, picker, {});
    ThemedPlacement placed(page, theme);
    placed.view()->window()->resize(1280, 900);
    tolvane::testing::waitForTask(page->addFiles(paths));
    // The thumbnails are read on a worker.
    EXPECT_TRUE(pumpUntil([page] {
        // All three conditions are needed: nothing is being decoded before the work starts either,
        // so an idle decoder alone would not show that the four pictures are there.
        const auto* view = page->findChild<FileTileView*>();
        return view && view->tiles()->rowCount() == 4 && view->pictures().heldCount() == 4 && view->pictures().decoding() == 0;
    }));
    // Repaints and layout changes caused by the last thumbnails are handled before the frame is
    // grabbed.
    QApplication::processEvents();
    EXPECT_TRUE(saveTestScreenshot(placed.frame(), QStringLiteral("image_tools_batch_watermark.png")));
}

TEST_F(ImageToolsScreenshots, SingleWatermarkWithAPicture)
{
    QTemporaryDir dir;
    const QString photo = writeImage(dir.filePath(QStringLiteral("photo.png")), 960, 640, QColor(70, 110, 160));
    auto* page = new ImageWatermarkPage(QStringLiteral("text"), feedback, picker, {});
    ThemedPlacement placed(page, theme);
    placed.view()->window()->resize(1280, 900);
    // The drop is awaited first, but the preview can still be loading when it ends, hence the
    // separate wait below.
    tolvane::testing::waitForTask(page->handleDroppedFiles({photo}));
    auto* preview = page->findChild<WatermarkPreview*>();
    ASSERT_NE(preview, nullptr);
    EXPECT_TRUE(pumpUntil([preview] { return preview->isLoaded(); }));
    QApplication::processEvents();
    EXPECT_TRUE(saveTestScreenshot(placed.frame(), QStringLiteral("image_tools_single_watermark.png")));
}

TEST_F(ImageToolsScreenshots, EffectsWithAPicture)
{
    QTemporaryDir dir;
    QImage photo(960, 640, QImage::Format_RGB888);
    for (int y = 0; y < 640; ++y) {
        for (int x = 0; x < 960; ++x) {
            // A gradient across both axes, so that colour changes show over a range of tones.
            // Integer division keeps the channels in range: the top left pixel is (60, 90, 200)
            // and the bottom right one (239, 209, 81).
            photo.setPixelColor(x, y, QColor(60 + x * 180 / 960, 90 + y * 120 / 640, 200 - x * 120 / 960));
        }
    }
    photo.save(dir.filePath(QStringLiteral("photo.png")));
    auto* page = new ImageEffectsPage(3, feedback, picker, {});
    ThemedPlacement placed(page, theme);
    placed.view()->window()->resize(1280, 900);
    tolvane::testing::waitForTask(page->handleDroppedFiles({dir.filePath(QStringLiteral("photo.png"))}));
    // Changes several settings in one edit, after the picture is in, so the stage has to draw
    // again.
    page->edit([](EffectsSettings& s) {
        s.brightness = 10;
        s.contrast = 15;
        s.saturation = 10;
        s.filter = QStringLiteral("vintage");
        s.filterIntensity = 60;
        s.borderEnabled = true;
        s.borderWidth = 12;
        s.borderRadius = 24;
    });
    // Being loaded is not enough, since the picture was there before the edit; the stage must also
    // have caught up with the current settings.
    EXPECT_TRUE(pumpUntil([page] { return page->stage()->isLoaded() && page->stage()->isCurrent(); }));
    QApplication::processEvents();
    EXPECT_TRUE(saveTestScreenshot(placed.frame(), QStringLiteral("image_tools_effects.png")));
}

TEST_F(ImageToolsScreenshots, StitchWithImages)
{
    QTemporaryDir dir;
    const QColor colours[] = {QColor(200, 90, 60), QColor(60, 140, 200), QColor(90, 170, 90), QColor(220, 180, 60)};
    QStringList paths;
    for (int i = 0; i < 4; ++i) {
        // The sizes differ on purpose: 400x300, 480x340, 560x300 and 640x340, so the pieces do not
        // line up by themselves.
        paths.append(writeImage(dir.filePath(QStringLiteral("photo_%1.png").arg(i)), 400 + 80 * i, 300 + 40 * (i % 2), colours[i]));
    }
    auto* page = new ImageStitchHorizontalPage(feedback, picker, {});
    ThemedPlacement placed(page, theme);
    placed.view()->window()->resize(1280, 900);
    tolvane::testing::waitForTask(page->addImageFiles(paths));
    page->toggleSelected(2);
    page->edit([](StitchSettings& s) { s.widthMode = QStringLiteral("max"); });
    // This pass comes before the wait, so that the work the edits have queued can begin before the
    // idle check looks at it.
    QApplication::processEvents();
    // Two sources of pictures are watched, the page's thumbnail cache and the tile view, as either
    // may finish last.
    EXPECT_TRUE(pumpUntil([page] { return !page->thumbnails().isBusy() && page->tileView()->pictures().decoding() == 0; }));
    QApplication::processEvents();
    EXPECT_TRUE(saveTestScreenshot(placed.frame(), QStringLiteral("image_tools_stitch.png")));
}

TEST_F(ImageToolsScreenshots, GifAndOverlayWithImages)
{
    QTemporaryDir dir;
    QStringList paths;
    for (int i = 0; i < 3; ++i) {
        // Each frame has its own colour, from (60, 120, 200) to (180, 120, 100), which tells them
        // apart in the strip.
        paths.append(writeImage(dir.filePath(QStringLiteral("frame_%1.png").arg(i)), 640, 480, QColor(60 + 60 * i, 120, 200 - 50 * i)));
    }
    {
        // Each page gets its own scope, so the first placement is gone before the second page is
        // shown.
        auto* page = new ImageGifPage(feedback, picker, {});
        ThemedPlacement placed(page, theme);
        placed.view()->window()->resize(1280, 900);
        tolvane::testing::waitForTask(page->addImageFiles(paths));
        page->selectFrame(1);
        // The strip's thumbnails and the copies of the shown frame are held apart, and both have
        // to be idle before the picture is taken.
        EXPECT_TRUE(pumpUntil([page] { return !page->thumbnails().isBusy() && !page->shownFrameCopies().isBusy(); }));
        QApplication::processEvents();
        EXPECT_TRUE(saveTestScreenshot(placed.frame(), QStringLiteral("image_tools_gif.png")));
    }
    {
        auto* page = new ImageOverlayPage(feedback, picker, {});
        ThemedPlacement placed(page, theme);
        placed.view()->window()->resize(1280, 900);
        // Reuses the first frame, 640x480, as one layer and adds a small 200x120 mark, which
        // leaves room for the placement to be seen.
        tolvane::testing::waitForTask(page->addImageFiles({paths[0], writeImage(dir.filePath("mark.png"), 200, 120, QColor(250, 250, 250))}));
        // The layer is selected before the direction is set, so that the direction is chosen with
        // that layer current.
        page->selectLayer(1);
        page->setDirection(QStringLiteral("bottomRight"));
        EXPECT_TRUE(pumpUntil([page] { return !page->thumbnails().isBusy(); }));
        QApplication::processEvents();
        EXPECT_TRUE(saveTestScreenshot(placed.frame(), QStringLiteral("image_tools_overlay.png")));
    }
}

}  // namespace
}  // namespace tolvane::test
