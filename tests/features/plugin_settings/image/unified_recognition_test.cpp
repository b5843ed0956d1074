// The OCR debug page and its batch state: adding without repeats, removal and the selection,
// clearing, a dropped folder with an upper-case extension, the start button's label, a
// single-image run that ends at 1 of 1, and the options panel's threshold and time-limit texts.

#include "tests/features/plugin_settings/image/image_plugin_fixture.h"

#include "features/plugin_settings/state/image/batch_recognition_notifier.h"
#include "features/plugin_settings/image/debug_options_panel.h"
#include "features/plugin_settings/image/ocr_image_grid.h"
#include "features/plugin_settings/image/ocr_status_parts.h"
#include "features/plugin_settings/image/ocr_thumbnail_cache.h"
#include "features/plugin_settings/image/unified_recognition_page.h"

#include "features/plugin_settings/state/frame/plugin_client_providers.h"

#include "core/i18n/i18n_service.h"
#include "core/i18n/tr.h"
#include "testing/coro/wait_for_task.h"

#include "core/theme/app_theme.h"
#include "testing/sliver_pictures/sliver_pictures.h"
#include "testing/themed_placement/themed_placement.h"

#include <QBuffer>
#include <QCheckBox>
#include <QFile>
#include <QImage>
#include <QLabel>
#include <QPushButton>
#include <QScrollArea>
#include <QScrollBar>
#include <QSlider>
#include <QToolButton>
#include <QTemporaryDir>

namespace tolvane {
namespace {

namespace ocr = brivanta::client::plugins::image_ocr;
using test::UnaryReply;

// The path serves as id and name too, so two calls with the same path make separate objects that
// describe the same picture, which the test for repeats relies on. No bytes are set; a test that
// shows such an item without adding them gets a broken-image tile.
ImageItemPtr at(const QString& path)
{
    auto item = std::make_shared<ImageItem>();
    item->path = path;
    item->name = path;
    item->id = path;
    return item;
}

class UnifiedRecognitionTest : public test::ImagePluginFixture {
protected:
    // Looked up at each call instead of being kept, so it belongs to whatever container the
    // fixture holds at that moment.
    BatchRecognitionNotifier& batch() { return container->read(batchRecognitionProvider); }

    // The page shown over `images`, the first selected, once the grid has decoded them all.
    UnifiedRecognitionPage* showDecoded(const QList<ImageItemPtr>& images)
    {
        // The list and the selection are set before the page is built, so its first drawing
        // already has the pictures and the preview to show.
        batch().addImages(images);
        batch().selectImage(0);
        auto* view = new UnifiedRecognitionPage(*container);
        placement = std::make_unique<test::ThemedPlacement>(
            view, AppTheme::lightThemeFor(AppThemeFamily::minimal, defaultThemeSeedColor));
        placement->view()->window()->resize(1200, 800);
        const OcrThumbnailCache& pictures = view->pictures();
        // Both conditions are needed: the count shows that every picture was taken up, and the
        // busy flag that no work is left over. Pictures that cannot be decoded count as well,
        // otherwise the wait would not end for a list with a broken one.
        EXPECT_TRUE(test::pumpUntil([&] { return pictures.decodeCount() == images.size() && !pictures.isBusy(); }));
        return view;
    }

    // Destroyed before the base fixture's container, to which the page was given a reference. The
    // page returned by showDecoded is valid only while this placement is kept.
    std::unique_ptr<test::ThemedPlacement> placement;
};

TEST_F(UnifiedRecognitionTest, TheBatchStateKeepsItsListAndSelection)
{
    batch().addImages({at("/a"), at("/b"), at("/c")});
    // A second object with a path already in the list is dropped, so the size stays 3.
    batch().addImages({at("/b")});
    ASSERT_EQ(batch().state().images.size(), 3);
    // The selection follows the picture and not the number: /c is at 2, and once /a is removed it
    // is at 1 and still selected.
    batch().selectImage(2);
    batch().removeImage(0);
    EXPECT_EQ(batch().state().selectedIndex, 1);
    EXPECT_EQ(batch().state().images[1]->path, QStringLiteral("/c"));
    // Removing the selected picture leaves nothing selected (-1), although /b is still in the list
    // and could have been picked.
    batch().removeImage(1);
    EXPECT_EQ(batch().state().selectedIndex, -1);
    // Clearing has to reset the list and the progress but keep these two choices. They are set to
    // false and true here so that the checks below can tell them apart.
    batch().updateBatchParams(false, true);
    batch().updateProgress(1, 0.5);
    batch().clearImages();
    EXPECT_TRUE(batch().state().images.isEmpty());
    EXPECT_EQ(batch().state().progress, 0);
    EXPECT_FALSE(batch().state().continueOnError);
    EXPECT_TRUE(batch().state().preserveOrder);

    EXPECT_EQ(thresholdText(0.5), QStringLiteral("50%"));
    EXPECT_EQ(thresholdText(0.05), QStringLiteral("5%"));
    // Text that is not a number, or no text at all, falls back to 30 seconds. A number is passed
    // on as it stands, even a negative one: this function does not limit the range.
    EXPECT_EQ(timeoutSecondsFromText(QStringLiteral("abc")), 30);
    EXPECT_EQ(timeoutSecondsFromText(QString()), 30);
    EXPECT_EQ(timeoutSecondsFromText(QStringLiteral("-5")), -5);
}

// The options panel takes its narrow forms in place: the engine's label above its drop-down where
// the selector is under 360 wide, the time limit under the threshold row where the part is under
// 600; the slider's own label tells its percentage.
TEST_F(UnifiedRecognitionTest, TheOptionsPanelStacksItsRowsWhereTheyAreNarrow)
{
    setEffectiveTranslationTable(testing::waitForTask(I18nService::load(brivanta::common::LANGUAGE_ZH_CN)));
    // A failed assertion leaves the test at once, so the wording is put back by a destructor. It
    // is declared before the placement and therefore runs after the panel is gone, so no widget is
    // left with a removed table.
    struct TableReset {
        ~TableReset() { setEffectiveTranslationTable(nullptr); }
    } reset;
    OcrRecognitionOptions options;
    options.confidenceThreshold = 0.5;
    test::ThemedPlacement placed(new DebugOptionsPanel(options, [](const OcrRecognitionOptions&) {}),
        AppTheme::lightThemeFor(AppThemeFamily::minimal, defaultThemeSeedColor));
    QWidget* panel = placed.view();
    auto* selector = panel->findChild<QWidget*>(QStringLiteral("ocr_debug_engine_selector"));
    auto* engineLabel = panel->findChild<QLabel*>(QStringLiteral("ocr_debug_engine_label"));
    auto* engine = panel->findChild<QWidget*>(QStringLiteral("ocr_debug_engine"));
    auto* limits = panel->findChild<QWidget*>(QStringLiteral("ocr_debug_limits"));
    auto* timeBox = panel->findChild<QWidget*>(QStringLiteral("ocr_debug_time_limit"));
    auto* slider = panel->findChild<QSlider*>(QStringLiteral("ocr_debug_threshold"));
    ASSERT_TRUE(selector && engineLabel && engine && limits && timeBox && slider);
    // The resize only takes effect on the children once the layout events have run, so geometry
    // must not be read before that.
    const auto widthTo = [&](int width) {
        placed.window()->resize(width, 700);
        QCoreApplication::processEvents();
    };
    widthTo(900);
    // The cases below are about the width of an inner part, but only the window can be resized.
    // The difference between panel and part is measured once at 900 and added to the wanted width:
    // a selector margin of 40, for example, would make the window 399 wide for a selector of 359.
    const int selectorMargin = panel->width() - selector->width();
    const int limitsMargin = panel->width() - limits->width();
    // Both bounds belong to the wide form: 360 puts the drop-down beside its label and 359 does
    // not, and likewise 600 and 599 for the time limit. The rows run on the same panel in turn, so
    // the last one also shows that it goes back from the wide form to the narrow one.
    const struct {
        const char* name;
        int width;
        bool engineBeside;
        bool timeBeside;
    } cases[] = {
        {"selector 359", 359 + selectorMargin, false, false},
        {"selector 360", 360 + selectorMargin, true, false},
        {"part 599", 599 + limitsMargin, true, false},
        {"part 600", 600 + limitsMargin, true, true},
        {"wide", 900, true, true},
        {"narrow again", 300, false, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        widthTo(c.width);
        SCOPED_TRACE(QStringLiteral("selector %1, part %2").arg(selector->width()).arg(limits->width()).toStdString());
        // geometry() is relative to the parent widget, so these comparisons rely on the label and
        // the drop-down sharing one parent, as do the time limit and the slider below.
        const QRect label = engineLabel->geometry();
        const QRect field = engine->geometry();
        // Above and beside are checked separately, so two widgets that overlap fail in either
        // form.
        EXPECT_EQ(label.bottom() < field.top(), !c.engineBeside) << "the label above the drop-down";
        EXPECT_EQ(field.left() > label.right(), c.engineBeside) << "the drop-down beside the label";
        const QRect time = timeBox->geometry();
        const QRect row = slider->geometry();
        EXPECT_EQ(time.top() > row.bottom(), !c.timeBeside) << "the time limit under the threshold row";
        // The width is capped in both forms; the field must not stretch over the whole row when it
        // stands alone.
        EXPECT_LE(time.width(), 180);
        EXPECT_EQ(time.left(), c.timeBeside ? time.left() : 0) << "left-aligned when under it";
    }
    EXPECT_EQ(slider->toolTip(), QStringLiteral("50%"));
    // The slider counts steps and not percent: position 3 reads as 15%. The tooltip and the value
    // label both have to follow, although the options callback given above does nothing.
    slider->setValue(3);
    EXPECT_EQ(slider->toolTip(), QStringLiteral("15%"));
    EXPECT_EQ(panel->findChild<QLabel*>(QStringLiteral("ocr_debug_threshold_value"))->text(), QStringLiteral("15%"));
}

// Wide or narrow, in both languages, the page's parts keep their height: the drop zone shows its
// title and formats whole (they never scroll inside it), and the start button its label; one
// above the other, the page scrolls instead of squeezing them.
TEST_F(UnifiedRecognitionTest, TheDropZoneAndTheStartButtonKeepTheirHeightAtEveryWidth)
{
    for (const auto language : {brivanta::common::LANGUAGE_ZH_CN, brivanta::common::LANGUAGE_EN_US}) {
        // The wording is changed before the page is built, so each language gets a page of its own
        // made with that table.
        setEffectiveTranslationTable(testing::waitForTask(I18nService::load(language)));
        auto* view = new UnifiedRecognitionPage(*container);
        test::ThemedPlacement placed(view, AppTheme::lightThemeFor(AppThemeFamily::minimal, defaultThemeSeedColor));
        for (const QSize size : {QSize(1280, 800), QSize(960, 700), QSize(700, 500)}) {
            SCOPED_TRACE(QStringLiteral("%1 at %2x%3").arg(int(language)).arg(size.width()).arg(size.height()).toStdString());
            placed.window()->resize(size);
            // Handling the resize can post further layout requests, for example when the page
            // changes its arrangement; the second round lets those run before anything is
            // measured.
            QCoreApplication::processEvents();
            QCoreApplication::processEvents();
            auto* zone = view->findChild<QWidget*>(QStringLiteral("image_drop_zone"));
            auto* formats = view->findChild<QLabel*>(QStringLiteral("image_drop_zone_formats"));
            auto* start = view->findChild<QPushButton*>(QStringLiteral("ocr_debug_start"));
            ASSERT_TRUE(zone && formats && start);
            // The label may sit several widgets deep, so its rectangle is first moved into the
            // zone's own coordinates. Comparing its plain geometry would ignore the offsets in
            // between.
            const QRect shown(formats->mapTo(zone, QPoint(0, 0)), formats->size());
            EXPECT_TRUE(zone->rect().contains(shown)) << "the formats line is cut by the zone";
            for (QScrollArea* inside : zone->findChildren<QScrollArea*>()) {
                EXPECT_FALSE(inside->verticalScrollBar()->isVisible()) << "the zone's parts scroll inside it";
            }
            // The size hint already allows for the label in the current language, so anything
            // lower would cut it.
            EXPECT_GE(start->height(), start->sizeHint().height()) << "the start button squeezed";
        }
    }
    setEffectiveTranslationTable(nullptr);
}

TEST_F(UnifiedRecognitionTest, ADroppedFolderIsScannedAndOneImageRunsThroughRecognizeImage)
{
    QTemporaryDir dir;
    QFile(dir.filePath("scan.PNG")).open(QIODevice::WriteOnly);
    {
        QFile png(dir.filePath("scan.PNG"));
        png.open(QIODevice::WriteOnly);
        png.write("PNG-bytes");
    }
    {
        // A file that is no picture lies beside the scan. If the folder scan took it too, the list
        // would hold two items and the wait for exactly one would fail.
        QFile note(dir.filePath("notes.txt"));
        note.open(QIODevice::WriteOnly);
        note.write("not an image");
    }
    auto* view = new UnifiedRecognitionPage(*container);
    test::ThemedPlacement placed(view, AppTheme::lightThemeFor(AppThemeFamily::minimal, defaultThemeSeedColor));
    placed.view()->window()->resize(1200, 800);
    UnifiedRecognitionPage& page = *view;
    // With nothing in the list there is nothing to start. The button must become usable only once
    // the scan has added its picture.
    EXPECT_FALSE(page.startButton()->isEnabled());
    page.addDroppedPaths({dir.path()});
    // The folder is read in the background of the event loop, so the list is not filled when
    // addDroppedPaths returns.
    ASSERT_TRUE(test::pumpUntil([&] { return batch().state().images.size() == 1; }));
    EXPECT_EQ(batch().state().images[0]->bytes, QByteArray("PNG-bytes"));
    EXPECT_TRUE(page.startButton()->isEnabled());
    // With a single picture the button has the wording for one recognition, which matches the path
    // the run takes below.
    EXPECT_EQ(page.startButton()->text(), tolvane::tr(QStringLiteral("plugin_manager.image.recognize")));

    ocr::RecognizeImageResponse reply;
    // No error part is set here at all, and that has to count as success too.
    reply.mutable_result()->set_full_text("scanned");
    agent.vision.ocr.RecognizeImageReplies.push(UnaryReply<ocr::RecognizeImageResponse>::success(reply));
    page.startRecognition();
    // The processing flag is also false before a run begins, so it cannot prove the end by itself.
    // The completed count shows that the run took place.
    ASSERT_TRUE(test::pumpUntil([&] { return !batch().state().isProcessing && batch().state().completedCount == 1; }));
    EXPECT_EQ(batch().state().progress, 1);
    EXPECT_EQ(batch().state().images[0]->status, ImageItemStatus::completed);
    EXPECT_EQ(agent.vision.ocr.RecognizeImageRequests.last()->filename(), "scan.PNG");
}

// A run that ends in a failure the service does not turn into an item's error (here the worker's
// client cannot be made) still ends: the start button and the batch options come back.
TEST_F(UnifiedRecognitionTest, ARunEndedByAFailureEnablesTheStartButtonAndTheBatchOptionsAgain)
{
    struct Case {
        const char* name;
        int images;
    };
    // One picture goes through the single call and two go through a batch task. Each path has its
    // own client, so both clients are made to throw and both paths are tried.
    for (const Case& c : {Case{"one image: a single recognition", 1}, Case{"two images: a batch task", 2}}) {
        SCOPED_TRACE(c.name);
        // The overrides have to be in place before the page is built, since the page is given the
        // container and starts its runs from it.
        useOverrides({imageOcrClientProvider.overrideWith(
                          [](Ref&) -> std::shared_ptr<const ImageOcrServiceClient> { throw std::runtime_error("no client"); }),
            imageBatchClientProvider.overrideWith(
                [](Ref&) -> std::shared_ptr<const ImageBatchServiceClient> { throw std::runtime_error("no client"); })});
        auto* view = new UnifiedRecognitionPage(*container);
        test::ThemedPlacement placed(view, AppTheme::lightThemeFor(AppThemeFamily::minimal, defaultThemeSeedColor));
        placed.view()->window()->resize(1200, 800);
        QList<ImageItemPtr> images;
        // The paths must differ, as the list drops repeats and the second case would otherwise
        // shrink to a single picture.
        for (int n = 0; n < c.images; ++n)
            images.append(at(QStringLiteral("/scan-%1.png").arg(n)));
        batch().addImages(images);
        ASSERT_TRUE(view->startButton()->isEnabled());

        view->startRecognition();
        ASSERT_TRUE(test::pumpUntil([&] { return !batch().state().isProcessing; }));
        // The state has changed by now, but the page may redraw itself only on a later turn of the
        // event loop.
        QCoreApplication::processEvents();
        EXPECT_TRUE(view->startButton()->isEnabled());
        for (const char* option : {"ocr_debug_continue_on_error", "ocr_debug_preserve_order"})
            EXPECT_TRUE(view->findChild<QCheckBox*>(QString::fromLatin1(option))->isEnabled()) << option;
    }
}

// Encodes a real picture in memory, so the decoder is tested on valid PNG data without a file on
// disk.
QByteArray pngOf(QSize size)
{
    QImage image(size, QImage::Format_RGB888);
    image.fill(Qt::red);
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    image.save(&buffer, "png");
    return bytes;
}

// A picture of an extreme shape shows in its grid tile and in the selected preview, within their
// boxes: reduced into them whole, it came back as nothing and its tile as a broken image.
TEST_F(UnifiedRecognitionTest, APictureOfAnExtremeShapeShowsInItsTileAndInThePreview)
{
    // Started before the first picture is made, so the growth checked at the end covers making,
    // decoding and showing them all.
    const test::PeakMemoryWatch watch;
    QList<ImageItemPtr> items;
    for (const test::SliverShape& shape : test::kSliverShapes) {
        auto item = at(QStringLiteral("/%1.png").arg(QLatin1String(shape.name)));
        item->bytes = test::sliverPictureBytes(shape);
        const int side = OcrThumbnailCache::kLongSide;
        // Decodes directly, outside the page, so a failure here names the shape and is not
        // confused with a fault in the tile or the preview.
        EXPECT_TRUE(test::shownWithin(OcrThumbnailCache::decodeNow(item->bytes), {side, side})) << shape.name;
        items.append(item);
    }
    UnifiedRecognitionPage* view = showDecoded(items);
    // Searches anew at each call, because the card may not exist yet or may have been drawn again.
    // It gives the first label that holds a picture, or a null image when there is no card or no
    // picture, and the wait below relies on that.
    const auto shownPreview = [&] {
        QWidget* card = view->findChild<QWidget*>(QStringLiteral("ocr_debug_preview"));
        for (const QLabel* label : card ? card->findChildren<QLabel*>() : QList<QLabel*>()) {
            if (!label->pixmap().isNull()) {
                return label->pixmap().toImage();
            }
        }
        return QImage();
    };
    // showDecoded waits for the grid's pictures only, so the larger preview may still be on its
    // way.
    ASSERT_TRUE(test::pumpUntil([&] { return !shownPreview().isNull(); }));
    EXPECT_TRUE(test::shownWithin(shownPreview(), {480, 200}));
    const QList<OcrImageTile*> tiles = view->findChild<OcrImageGrid*>()->tiles();
    ASSERT_EQ(tiles.size(), 3);
    for (const OcrImageTile* tile : tiles) {
        EXPECT_TRUE(tile->showsPicture());
    }
    EXPECT_TRUE(watch.grewLessThanMb(test::kSliversMostGrowthMb));
}

// The grid's pictures are decoded once each, on a worker: a batch run republishes the list at every
// progress event, and redrawing the grid and the selected preview then decodes nothing.
TEST_F(UnifiedRecognitionTest, TheImageGridDecodesEachPictureOnceAndNotAtProgressEvents)
{
    // One picture that decodes, one with bytes that are no picture, and one with no bytes. All
    // three count as a decode, which makes 3 the number that must not grow later.
    auto wide = at("/wide.png");
    wide->bytes = pngOf({300, 100});
    auto broken = at("/broken.png");
    broken->bytes = "not an image";
    UnifiedRecognitionPage* view = showDecoded({wide, broken, at("/empty.png")});
    const OcrThumbnailCache& pictures = view->pictures();
    // Fetched again for every check: the grid may replace its tiles when the list is published,
    // and pointers kept from before could then be dangling.
    const auto tiles = [&] { return view->findChild<OcrImageGrid*>()->tiles(); };
    ASSERT_EQ(tiles().size(), 3);
    EXPECT_TRUE(tiles()[0]->showsPicture());
    EXPECT_TRUE(tiles()[1]->showsBrokenImage());
    EXPECT_TRUE(tiles()[2]->showsBrokenImage());
    EXPECT_TRUE(tiles()[0]->isSelected());
    EXPECT_FALSE(tiles()[1]->isSelected());

    batch().startProcessing();
    for (int done = 1; done <= 3; ++done) {
        batch().updateProgress(done, done / 3.0);
        QCoreApplication::processEvents();
    }
    // The count is still the 3 from the first showing, although the list was published at each
    // progress event. The busy check below rules out a decode that was started but not yet
    // counted.
    EXPECT_EQ(pictures.decodeCount(), 3);
    EXPECT_FALSE(pictures.isBusy());
    EXPECT_TRUE(tiles()[0]->showsPicture());
    // During a run the tiles lose their remove buttons and the list cannot be cleared.
    EXPECT_EQ(tiles()[0]->findChild<QToolButton*>(QStringLiteral("ocr_debug_tile_remove")), nullptr);
    EXPECT_FALSE(view->findChild<QPushButton*>(QStringLiteral("ocr_debug_clear"))->isEnabled());
    // The end of the run has to bring the buttons back without the list itself having changed.
    batch().endProcessing();
    QCoreApplication::processEvents();
    EXPECT_NE(tiles()[0]->findChild<QToolButton*>(QStringLiteral("ocr_debug_tile_remove")), nullptr);
    EXPECT_TRUE(view->findChild<QPushButton*>(QStringLiteral("ocr_debug_clear"))->isEnabled());

    // Square tiles in ⌈width ÷ 140⌉ equal columns, 8 apart.
    for (const auto& [width, columns] : {std::pair{140, 1}, {141, 2}, {560, 4}, {561, 5}, {1000, 8}}) {
        // 140 fits one column, and a single pixel more already needs a second. 560 is exactly four
        // times 140, 561 starts a fifth, and 1000 ÷ 140 is about 7.1, which rounds up to 8.
        EXPECT_EQ(OcrImageGrid::columnsFor(width), columns) << width;
    }
    OcrImageGrid* grid = view->findChild<OcrImageGrid*>();
    // The grid's width is whatever the page's layout gave it, so the expected columns are worked
    // out from it and not written down.
    const int width = grid->width();
    const int columns = OcrImageGrid::columnsFor(width);
    ASSERT_GE(columns, 3) << width;  // the three tiles stand in one row
    const QRect first = tiles()[0]->geometry();
    EXPECT_EQ(first.width(), first.height());
    // The gaps are taken off before dividing: a width of 1000 has 8 columns and 7 gaps, so (1000 -
    // 56) ÷ 8 = 118. The tolerance of one pixel allows for rounding to whole pixels.
    EXPECT_NEAR(first.width(), (width - (columns - 1) * 8) / double(columns), 1.0);
    EXPECT_GE(grid->height(), first.height());
    // QRect::right() is the last pixel inside the rectangle, one less than left plus width, so one
    // more is subtracted to get the true gap.
    EXPECT_EQ(tiles()[1]->geometry().left() - first.right() - 1, 8);
}

TEST(OcrStatTilesTest, TilesAreAQuarterOrAHalfOfTheRow)
{
    // With gaps of 8, 520 gives (520 - 24) ÷ 4 = 124, a quarter. One pixel less switches to
    // halves: (519 - 8) ÷ 2 = 255.5, cut to 255. At 240 a half would be 116 and is raised to the
    // minimum of 120. At 100 even that minimum does not fit, so the tile takes the whole width.
    for (const auto& [available, width] : {std::pair{1000, 244}, {520, 124}, {519, 255}, {240, 120}, {200, 120}, {100, 100}}) {
        EXPECT_EQ(statTileWidth(available), width) << available;
    }
}

} // namespace
} // namespace tolvane
