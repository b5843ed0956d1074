// The GIF maker and overlay pages: panel texts and conditional rows, list operations and their
// selection rules, playback in fake time, and the runs with their names and failure texts.

#include "features/image_tools/presentation/navigation/image_tools_page.h"
#include "features/image_tools/presentation/pages/composition_common/thumbnail_cache.h"
#include "features/image_tools/presentation/pages/image_gif/gif_frame_row.h"
#include "features/image_tools/presentation/pages/image_gif/gif_settings_panel.h"
#include "features/image_tools/presentation/pages/image_gif/image_gif_page.h"
#include "features/image_tools/presentation/pages/image_overlay/image_overlay_page.h"
#include "features/image_tools/presentation/pages/image_overlay/overlay_preview.h"
#include "features/image_tools/presentation/pages/image_overlay/overlay_settings_panel.h"
#include "features/image_tools/presentation/pages/composition_common/choice_tile.h"
#include "features/image_tools/presentation/widgets/slider_setting_tile.h"

#include "../pages/image_files.h"
#include "testing/platform_fakes/scripted_picker.h"
#include "fake_clock/fake_clock.h"
#include "testing/card_drag/card_drag.h"
#include "testing/coro/wait_for_task.h"
#include "testing/fake_node_agent/pump_until.h"

#include "core/feedback/app_feedback_notifier.h"
#include "core/picture/shown_picture.h"
#include "core/theme/app_theme.h"
#include "core/widgets/tool_page/reorderable_card_list.h"
#include "core/widgets/tool_page/tool_page_frame.h"
#include "testing/themed_placement/themed_placement.h"

#include "testing/coro/held_workers.h"

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QHash>
#include <QLabel>
#include <QPointer>
#include <QScrollBar>
#include <QTemporaryDir>
#include <QTest>
#include <QThreadPool>

#include <functional>

#include <gtest/gtest.h>

namespace tolvane {
namespace {

using test::pumpUntil;
using test::writeImage;
using tolvane::testing::waitForTask;

template <typename Page>
class PageFixture : public ::testing::Test {
protected:
    void TearDown() override
    {
        if (page) {
            EXPECT_TRUE(pumpUntil([this] { return !page->thumbnails().isBusy(); }));
        }
    }
    QString path(const QString& name) const { return dir.filePath(name); }
    QStringList images(int count, QSize size = {20, 10})
    {
        QStringList paths;
        for (int i = 0; i < count; ++i) {
            paths.append(writeImage(path(QStringLiteral("f%1.png").arg(i)), size.width() + i, size.height(), QColor(40 * i, 90, 160)));
        }
        return paths;
    }
    void makePage() { page = std::make_unique<Page>(feedback, picker, [] {}); }
    // Starts the page's run (`start` is its start) and waits for its end.
    void runToEnd(bool (Page::*start)())
    {
        ASSERT_TRUE((page.get()->*start)());
        ASSERT_TRUE(pumpUntil([this] { return page->run().status().isOver(); }));
    }
    // A second start while a run goes is refused, and a page left while its file is written is
    // told nothing (nothing reaches the page that went); the one file is still written whole.
    void startsOnceAndOutlivesItsPage(bool (Page::*start)(), const QString& file)
    {
        makePage();
        waitForTask(page->addImageFiles(images(2)));
        ASSERT_TRUE(pumpUntil([this] { return !page->thumbnails().isBusy(); }));
        QDir(dir.path()).mkpath("out");
        picker->folders.append(path("out"));
        {
            // Every worker held: the run's steps wait for one, so it cannot end inside its start
            // however the machine schedules the threads.
            testing::HeldWorkers held;
            ASSERT_TRUE((page.get()->*start)());
            EXPECT_TRUE(page->run().status().isBusy());
            EXPECT_FALSE((page.get()->*start)());
            page.reset();
        }
        QThreadPool::globalInstance()->waitForDone();
        QCoreApplication::sendPostedEvents();
        QCoreApplication::processEvents();
        EXPECT_FALSE(feedback.state().has_value());
        EXPECT_EQ(QDir(path("out")).entryList(QDir::Files), QStringList{file});
        EXPECT_FALSE(QImage(path("out/") + file).isNull());
    }

    QTemporaryDir dir;
    AppFeedbackNotifier feedback;
    std::shared_ptr<test::ScriptedPicker> picker = std::make_shared<test::ScriptedPicker>();
    std::unique_ptr<Page> page;
};

using GifPageTest = PageFixture<ImageGifPage>;
using OverlayPageTest = PageFixture<ImageOverlayPage>;

TEST_F(GifPageTest, PanelShowsTheRateAndItsConditionalRows)
{
    const std::pair<int, const char*> rates[] = {{100, "10.0 fps"}, {20, "50.0 fps"}, {1000, "1.0 fps"}, {30, "33.3 fps"}};
    for (const auto& [delay, text] : rates) {
        EXPECT_EQ(gifFrameRateText(delay), text) << delay;
    }
    makePage();
    waitForTask(page->addImageFiles(images(3)));
    GifSettingsPanel* panel = page->settingsPanel();
    ASSERT_NE(panel, nullptr);
    EXPECT_EQ(panel->rateLabel()->text(), "帧率: 10.0 fps");
    EXPECT_EQ(panel->loopText()->text(), "无限循环");
    EXPECT_TRUE(panel->widthSlider()->isHidden());
    page->edit([](GifSettings& s) {
        s.loopCount = 3;
        s.resizeEnabled = true;
    });
    EXPECT_EQ(panel->loopText()->text(), "循环 3 次");
    EXPECT_FALSE(panel->widthSlider()->isHidden());
    page->edit([](GifSettings& s) { s.loopEnabled = false; });
    EXPECT_TRUE(panel->loopCountSlider()->isHidden());
    EXPECT_TRUE(panel->loopText()->isHidden());
}

TEST_F(GifPageTest, ListOperationsKeepTheirSelectionRules)
{
    makePage();
    const QStringList files = images(3);
    waitForTask(page->addImageFiles(files + QStringList{files.first()}));
    ASSERT_EQ(page->frames().size(), 3);
    page->edit([](GifSettings& s) { s.frameDelayMs = 250; });
    EXPECT_EQ(page->frames()[2].durationMs, 250);
    EXPECT_EQ(page->totalDurationText(), "总时长: 0.8 秒");
    EXPECT_EQ(page->estimateFileSize(), 60);
    page->lastFrame();
    page->reorderFrame(0, 3);  // to the end: the selection keeps its number
    EXPECT_EQ(page->frames()[2].fileName, "f0.png");
    EXPECT_EQ(page->currentFrameIndex(), 2);
    page->removeFrame(2);
    EXPECT_EQ(page->currentFrameIndex(), 1);
    page->removeFrame(0);
    page->removeFrame(0);
    EXPECT_EQ(page->settingsPanel(), nullptr);  // back to the empty state
    EXPECT_TRUE(!page->frame()->bottomBar() || page->frame()->bottomBar()->isHidden());
}

// Each frame keeps its row, by its file, through a move, a new delay, playback and the removal of
// another frame: the list sets its rows in place and puts each where its frame stands.
TEST_F(GifPageTest, EachFrameKeepsItsRowThroughMovesPlaybackAndRemoval)
{
    ScopedFakeClock time;
    makePage();
    waitForTask(page->addImageFiles(images(3)));
    auto* list = page->findChild<ReorderableCardList*>(QStringLiteral("gif_frame_list"));
    ASSERT_NE(list, nullptr);
    const auto rowAt = [list](int position) { return qobject_cast<GifFrameRow*>(list->card(position)); };
    QHash<QString, QPointer<GifFrameRow>> rows;
    for (int position = 0; position < 3; ++position) {
        rows.insert(rowAt(position)->path(), rowAt(position));
    }
    // Each row stands where its frame does and is named for that place.
    const auto rowsFollowTheFrames = [&] {
        if (list->count() != page->frames().size()) {
            return false;
        }
        for (int position = 0; position < list->count(); ++position) {
            GifFrameRow* row = rowAt(position);
            const QString path = page->frames()[position].path;
            if (row == nullptr || row != rows.value(path) || row->position() != position
                || row->findChild<QWidget*>(QStringLiteral("gif_remove_frame_%1").arg(position)) == nullptr) {
                return false;
            }
        }
        return true;
    };
    const struct {
        const char* what;
        std::function<void()> act;
    } steps[] = {
        {"to the end", [&] { page->reorderFrame(0, 3); }},
        {"to the start", [&] { page->reorderFrame(2, 0); }},
        {"a new delay", [&] { page->edit([](GifSettings& s) { s.frameDelayMs = 250; }); }},
        {"played", [&] {
             page->togglePlayPause();
             time.advance(600);
             page->togglePlayPause();
         }},
        {"the last frame chosen", [&] { page->lastFrame(); }},
    };
    for (const auto& step : steps) {
        SCOPED_TRACE(step.what);
        step.act();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        EXPECT_TRUE(rowsFollowTheFrames());
    }
    const QString removed = page->frames()[1].path;
    page->removeFrame(1);
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_TRUE(rows.value(removed).isNull()) << "the row of the frame removed stayed";
    EXPECT_TRUE(rowsFollowTheFrames());
}

// A list of hundreds of frames makes rows for the frames in sight alone, as many as a list of
// half as many; each row in sight shows its frame, the current one outlined, and a frame's
// remove button reached by Tab row after row removes the frame its row shows; cleared, the rows go.
TEST_F(GifPageTest, ALongListMakesRowsForTheFramesInSightOnly)
{
    makePage();
    const QStringList files = images(240, {8, 8});
    ImageGifPage* gif = page.release();
    test::ThemedPlacement placed(gif, AppTheme::lightThemeFor(AppThemeFamily::minimal, defaultThemeSeedColor));
    placed.window()->resize(1280, 800);
    waitForTask(gif->addImageFiles(files.mid(0, 120)));
    auto* list = gif->findChild<ReorderableCardList*>(QStringLiteral("gif_frame_list"));
    ASSERT_TRUE(pumpUntil([&] { return list->isVisible() && list->count() == 120; }));
    const auto rowsMade = [gif] { return gif->findChildren<GifFrameRow*>().size(); };
    const auto madeForHalf = rowsMade();
    waitForTask(gif->addImageFiles(files.mid(120)));
    ASSERT_EQ(list->count(), 240);
    EXPECT_EQ(rowsMade(), madeForHalf);
    EXPECT_LT(rowsMade(), 60);
    gif->selectFrame(150);
    for (const int value : {list->verticalScrollBar()->maximum() / 2, list->verticalScrollBar()->maximum(), 0}) {
        list->verticalScrollBar()->setValue(value);
        for (int row = 0; row < list->count(); ++row) {
            if (!list->viewport()->rect().intersects(list->cardRect(row))) {
                continue;
            }
            auto* shown = qobject_cast<GifFrameRow*>(list->card(row));
            ASSERT_NE(shown, nullptr) << value << " " << row;
            EXPECT_EQ(shown->path(), gif->frames()[row].path) << value << " " << row;
            EXPECT_EQ(shown->position(), row);
            EXPECT_EQ(shown->property("selectedRow").toBool(), row == 150) << value << " " << row;
        }
    }
    // Tab from the first row's button on, past the rows made at first.
    list->card(0)->findChild<QWidget*>(QStringLiteral("gif_remove_frame_0"))->setFocus(Qt::TabFocusReason);
    for (int row = 1; row <= 40; ++row) {
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
        ASSERT_EQ(QApplication::focusWidget()->objectName(), QStringLiteral("gif_remove_frame_%1").arg(row));
    }
    const QString removed = gif->frames()[40].path;
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Space);
    EXPECT_EQ(gif->frames().size(), 239);
    EXPECT_NE(gif->frames()[40].path, removed);
    EXPECT_EQ(qobject_cast<GifFrameRow*>(list->card(40))->path(), gif->frames()[40].path);
    gif->clearAll();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_EQ(rowsMade(), 0);
    EXPECT_TRUE(pumpUntil([&] { return !gif->thumbnails().isBusy(); }));
}

// An add shows what each turn took below the rows already there; a frame removed or moved while
// the add goes on leaves every row where its frame stands, named for that place, the current
// frame marked.
TEST_F(GifPageTest, AnAddsRowsFollowTheFramesThroughChangesMeanwhile)
{
    makePage();
    QCoro::Task<void> adding = page->addImageFiles(images(12));
    ASSERT_TRUE(pumpUntil([this] { return page->frames().size() >= 2; }));
    page->removeFrame(0);
    page->reorderFrame(0, int(page->frames().size()));
    waitForTask(std::move(adding));
    auto* list = page->findChild<ReorderableCardList*>(QStringLiteral("gif_frame_list"));
    ASSERT_NE(list, nullptr);
    ASSERT_EQ(list->count(), page->frames().size());
    for (int position = 0; position < list->count(); ++position) {
        auto* row = qobject_cast<GifFrameRow*>(list->card(position));
        ASSERT_NE(row, nullptr);
        EXPECT_EQ(row->path(), page->frames()[position].path) << position;
        EXPECT_EQ(row->position(), position);
    }
    EXPECT_EQ(page->frames().size(), 11);
}

TEST_F(GifPageTest, PlaybackShowsEachFrameForItsDurationAndWraps)
{
    ScopedFakeClock time;
    makePage();
    waitForTask(page->addImageFiles(images(3)));
    page->togglePlayPause();
    EXPECT_TRUE(page->isPlaying());
    time.advance(99);
    EXPECT_EQ(page->currentFrameIndex(), 0);
    time.advance(1);
    EXPECT_EQ(page->currentFrameIndex(), 1);
    time.advance(200);
    EXPECT_EQ(page->currentFrameIndex(), 0);
    page->togglePlayPause();
    time.advance(500);
    EXPECT_EQ(page->currentFrameIndex(), 0);
}

TEST_F(GifPageTest, CreatesNamedFilesAndReportsFailures)
{
    makePage();
    waitForTask(page->addImageFiles(images(2)));
    runToEnd(&ImageGifPage::createGif);  // the folder dialog is cancelled
    EXPECT_FALSE(feedback.state().has_value());
    QDir(dir.path()).mkpath("out");
    picker->folders.append(path("out"));
    runToEnd(&ImageGifPage::createGif);
    ASSERT_EQ(feedback.state()->severity, AppFeedbackSeverity::success);
    EXPECT_EQ(feedback.state()->message, "已保存到 " + path("out/animation.gif"));
    runToEnd(&ImageGifPage::createGif);
    EXPECT_EQ(feedback.state()->message, "已保存到 " + path("out/animation_1.gif"));
    page->setFileName(" x.png ");
    runToEnd(&ImageGifPage::createGif);
    EXPECT_EQ(feedback.state()->message, "已保存到 " + path("out/x.png.gif"));
    QFile::remove(path("f0.png"));
    QFile::remove(path("f1.png"));
    runToEnd(&ImageGifPage::createGif);
    EXPECT_EQ(feedback.state()->severity, AppFeedbackSeverity::error);
    // The tool's own words, with no exception's kind in English before them.
    EXPECT_NE(feedback.state()->message.indexOf("GIF 生成失败: GIF 编码失败"), -1) << feedback.state()->message.toStdString();
    EXPECT_EQ(feedback.state()->message.indexOf("Bad state"), -1);
}

TEST_F(GifPageTest, ARunStartsOnceAndOutlivesItsPage)
{
    startsOnceAndOutlivesItsPage(&ImageGifPage::createGif, "animation.gif");
}

// The rows of the frame and layer lists are built before they are placed, inside a list: the
// chosen row must show its fill in the theme it is shown in and follow a switch (it showed the
// platform's white in either theme); so must the band over the list (it kept the first theme).
TEST(CompositionListRows, TheChosenRowShowsItsFillInTheThemeItIsShownIn)
{
    const ThemeData light = AppTheme::lightThemeFor(AppThemeFamily::minimal, defaultThemeSeedColor);
    const ThemeData dark = AppTheme::darkThemeFor(AppThemeFamily::minimal, defaultThemeSeedColor);
    QTemporaryDir dir;
    QStringList files;
    for (int i = 0; i < 2; ++i)
        files.append(test::writeImage(dir.filePath(QStringLiteral("f%1.png").arg(i)), 20, 10, QColor(40 * i, 90, 160)));
    AppFeedbackNotifier feedback;
    const auto picker = std::make_shared<test::ScriptedPicker>();
    for (const bool gifPage : {true, false}) {
        SCOPED_TRACE(gifPage ? "gif" : "overlay");
        auto* gif = gifPage ? new ImageGifPage(feedback, picker, [] {}) : nullptr;
        auto* overlay = gifPage ? nullptr : new ImageOverlayPage(feedback, picker, [] {});
        QWidget* view = gif ? static_cast<QWidget*>(gif) : overlay;
        test::ThemedPlacement placed(view, dark);
        view->window()->resize(1280, 800);
        QApplication::processEvents();
        if (gif) {
            waitForTask(gif->addImageFiles(files));
        } else {
            waitForTask(overlay->addImageFiles(files));
            overlay->selectLayer(1);
        }
        QApplication::processEvents();
        // A point of the row's margin, above its thumbnail and texts.
        const auto shown = [&] {
            auto* remove = view->findChild<QWidget*>(gif ? QStringLiteral("gif_remove_frame_0") : QStringLiteral("overlay_remove_1"));
            return remove ? placed.colourAt(remove->parentWidget(), QPoint(52, 3)) : QColor();
        };
        // A point of the band over the list, beside its count.
        const auto band = [&] {
            auto* count = view->findChild<QWidget*>(gif ? QStringLiteral("gif_frame_count") : QStringLiteral("overlay_layer_count"));
            return count ? placed.colourAt(count->parentWidget(), QPoint(3, 3)) : QColor();
        };
        ASSERT_TRUE(shown().isValid());
        EXPECT_LT(shown().lightness(), 100) << shown().name().toStdString();
        EXPECT_EQ(band().rgb(), dark.colorScheme.surfaceContainerLow.rgb()) << band().name().toStdString();
        placed.setTheme(light);
        EXPECT_GT(shown().lightness(), 150) << shown().name().toStdString();
        EXPECT_NE(shown(), QColor(Qt::white));
        EXPECT_EQ(band().rgb(), light.colorScheme.surfaceContainerLow.rgb()) << band().name().toStdString();
        EXPECT_TRUE(pumpUntil([&] { return !(gif ? gif->thumbnails().isBusy() : overlay->thumbnails().isBusy()); }));
    }
}

// A frame row clicked becomes the current frame and the list keeps no selection of its own: it
// stayed on the row clicked, under the current frame's fill, once the list was no longer drawn anew.
TEST(CompositionListRows, AFrameRowClickedIsCurrentAndTheListKeepsNoSelection)
{
    QTemporaryDir dir;
    QStringList files;
    for (int i = 0; i < 3; ++i)
        files.append(test::writeImage(dir.filePath(QStringLiteral("f%1.png").arg(i)), 20, 10, QColor(40 * i, 90, 160)));
    AppFeedbackNotifier feedback;
    const auto picker = std::make_shared<test::ScriptedPicker>();
    auto* gif = new ImageGifPage(feedback, picker, [] {});
    test::ThemedPlacement placed(gif, AppTheme::lightThemeFor(AppThemeFamily::minimal, defaultThemeSeedColor));
    gif->window()->resize(1280, 800);
    waitForTask(gif->addImageFiles(files));
    QApplication::processEvents();
    auto* list = gif->findChild<ReorderableCardList*>(QStringLiteral("gif_frame_list"));
    ASSERT_NE(list, nullptr);
    for (const int row : {2, 1}) {
        SCOPED_TRACE(row);
        QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, list->cardRect(row).center());
        EXPECT_EQ(gif->currentFrameIndex(), row);
        // The row of the current frame alone is marked, by its own fill.
        for (int shown = 0; shown < list->count(); ++shown) {
            EXPECT_EQ(list->card(shown)->property("selectedRow").toBool(), shown == row) << shown;
        }
    }
    EXPECT_TRUE(pumpUntil([&] { return !gif->thumbnails().isBusy(); }));
}

// The frame and layer rows are dragged into order: down past the last, up onto the first, and
// dropped on themselves. The layer list shows the top layer first, the later layers put in on top
// of the rows there.
TEST(CompositionListRows, RowsDraggedOntoTheListSetTheOrder)
{
    QTemporaryDir dir;
    QStringList files;
    for (int i = 0; i < 3; ++i)
        files.append(test::writeImage(dir.filePath(QStringLiteral("f%1.png").arg(i)), 20, 10, QColor(40 * i, 90, 160)));
    AppFeedbackNotifier feedback;
    const auto picker = std::make_shared<test::ScriptedPicker>();
    const ThemeData light = AppTheme::lightThemeFor(AppThemeFamily::minimal, defaultThemeSeedColor);
    const auto joined = [](QStringList names) { return names.join(QLatin1Char(',')); };
    {
        auto* gif = new ImageGifPage(feedback, picker, [] {});
        test::ThemedPlacement placed(gif, light);
        gif->window()->resize(1280, 800);
        waitForTask(gif->addImageFiles(files));
        const auto shown = [&] {
            QStringList names;
            for (const GifFrameItem& frame : gif->frames())
                names.append(frame.fileName);
            return joined(names);
        };
        EXPECT_EQ(test::dragDownUpAndOntoItself([gif] { return gif->findChild<ReorderableCardList*>(QStringLiteral("gif_frame_list")); }, shown),
                  (QStringList{"f1.png,f2.png,f0.png", "f0.png,f1.png,f2.png", "f0.png,f1.png,f2.png"}));
        EXPECT_TRUE(pumpUntil([&] { return !gif->thumbnails().isBusy(); }));
    }
    {
        auto* overlay = new ImageOverlayPage(feedback, picker, [] {});
        test::ThemedPlacement placed(overlay, light);
        overlay->window()->resize(1280, 800);
        // In two batches, as files arrive while others are still read: the later layers go in on
        // top, into the room the list keeps above its rows.
        waitForTask(overlay->addImageFiles(files.mid(0, 2)));
        waitForTask(overlay->addImageFiles(files.mid(2)));
        const auto shown = [&] {  // top layer first, as listed
            QStringList names;
            for (const OverlayImage& layer : overlay->layers())
                names.prepend(layer.fileName);
            return joined(names);
        };
        EXPECT_EQ(test::dragDownUpAndOntoItself(
                      [overlay] { return overlay->findChild<ReorderableCardList*>(QStringLiteral("overlay_layer_list")); }, shown),
                  (QStringList{"f1.png,f0.png,f2.png", "f2.png,f1.png,f0.png", "f2.png,f1.png,f0.png"}));
        EXPECT_TRUE(pumpUntil([&] { return !overlay->thumbnails().isBusy(); }));
    }
}

// A one-colour picture saved as a 1-bit palette PNG (what many tools write for flat colours) keeps
// its colour in the rows' small thumbnails: a 1-bit image scaled smoothly came back dithered to
// black and white.
TEST(ThumbnailCache, APaletteImageKeepsItsColoursWhenScaledDown)
{
    QTemporaryDir dir;
    const QList<std::pair<QImage::Format, QSize>> cases = {
        {QImage::Format_Mono, {320, 240}}, {QImage::Format_Mono, {1200, 900}}, {QImage::Format_Indexed8, {320, 240}}};
    for (const auto& [format, size] : cases) {
        QImage flat(size, format);
        flat.setColorTable({qRgb(255, 0, 0), qRgb(0, 0, 255)});
        flat.fill(0);
        const QString path = dir.filePath(QStringLiteral("flat%1x%2-%3.png").arg(size.width()).arg(size.height()).arg(format));
        ASSERT_TRUE(flat.save(path, "png"));
        ThumbnailCache cache;
        cache.image(path);
        ASSERT_TRUE(pumpUntil([&] { return !cache.isBusy(); }));
        const QImage small = fitPicture(cache.image(path), {40, 40}, PictureFit::fill);  // as a frame row draws it
        ASSERT_FALSE(small.isNull()) << path.toStdString();
        for (const QPoint at : {QPoint(5, 5), QPoint(20, 20), QPoint(33, 17)}) {
            EXPECT_EQ(small.pixelColor(at).name().toStdString(), "#ff0000") << path.toStdString() << " at " << at.x() << "," << at.y();
        }
    }
}

TEST(OverlayLayers, ReorderAndRemoveFollowTheDisplayOrder)
{
    const auto named = [](QList<OverlayImage> layers) {
        QStringList names;
        for (const OverlayImage& layer : layers) {
            names.append(layer.fileName);
        }
        return names;
    };
    QList<OverlayImage> layers = {{"a", "a"}, {"b", "b"}, {"c", "c"}};  // shown c, b, a
    std::optional<int> selected = reorderOverlayLayers(layers, 0, 2, 2);
    EXPECT_EQ(named(layers), (QStringList{"a", "c", "b"}));
    EXPECT_EQ(selected, 1);
    selected = removeOverlayLayer(layers, 0, selected);
    EXPECT_EQ(selected, 0);
    EXPECT_FALSE(removeOverlayLayer(layers, 0, selected).has_value());
}

TEST_F(OverlayPageTest, PanelShowsOpacityOnlyForUpperLayers)
{
    makePage();
    waitForTask(page->addImageFiles(images(3)));
    OverlaySettingsPanel* panel = page->settingsPanel();
    ASSERT_NE(panel, nullptr);
    EXPECT_TRUE(panel->anchorTiles()[4]->isSelected());  // "center" at first
    EXPECT_TRUE(panel->layerSection()->isHidden());
    page->selectLayer(0);
    EXPECT_TRUE(panel->layerSection()->isHidden());
    page->selectLayer(1);
    EXPECT_FALSE(panel->layerSection()->isHidden());
    EXPECT_EQ(panel->opacitySlider()->badgeText(), "100%");
    page->setLayerOpacity(45);
    EXPECT_DOUBLE_EQ(page->layers()[1].opacity, 0.45);
    page->removeLayer(1);
    EXPECT_FALSE(page->selectedLayerIndex().has_value());
    EXPECT_TRUE(panel->layerSection()->isHidden());
    panel->anchorTiles()[8]->tap();
    EXPECT_EQ(page->direction(), "bottomRight");
}

// Files added in several adds join on top of the preview's drawn stack: no layer drawn before is
// looked over again as each add's files are drawn, and the preview shows what one given the whole
// list shows.
TEST_F(OverlayPageTest, FilesAddedOnTopAreDrawnWithoutLookingOverTheLayersDrawnBefore)
{
    makePage();
    page->resize(1100, 700);
    page->show();
    QStringList files = images(12);
    for (int add = 0; add < 3; ++add) {
        waitForTask(page->addImageFiles(files.mid(4 * add, 4)));
        ASSERT_TRUE(pumpUntil([this] {
            page->preview()->grab();
            return !page->thumbnails().isBusy();
        }));
    }
    ASSERT_EQ(page->layers().size(), 12);
    EXPECT_EQ(page->preview()->canvas().layersLookedOver(), 0);
    OverlayPreview reference(page->thumbnails());
    reference.resize(page->preview()->size());
    reference.showLayers(page->layers(), page->direction());
    ASSERT_TRUE(pumpUntil([&] {
        reference.grab();
        return !page->thumbnails().isBusy();
    }));
    // Over one background: the page's preview stands on the page's, the reference on none.
    const auto drawn = [](QWidget* preview) {
        QImage image(preview->size(), QImage::Format_ARGB32_Premultiplied);
        image.fill(QColor(30, 120, 60));
        preview->render(&image, {}, {}, QWidget::DrawChildren);
        return image;
    };
    EXPECT_EQ(drawn(page->preview()), drawn(&reference));
}

TEST_F(OverlayPageTest, ComposesIntoNumberedPngsAndReportsAnUndecodableBase)
{
    makePage();
    const QStringList files = images(2);
    waitForTask(page->addImageFiles(files));
    QDir(dir.path()).mkpath("out");
    picker->folders.append(path("out"));
    runToEnd(&ImageOverlayPage::doOverlay);
    ASSERT_EQ(feedback.state()->severity, AppFeedbackSeverity::success);
    EXPECT_EQ(feedback.state()->message, "已保存到 " + path("out/overlay_overlay.png"));
    runToEnd(&ImageOverlayPage::doOverlay);
    EXPECT_EQ(feedback.state()->message, "已保存到 " + path("out/overlay_overlay_1.png"));
    QFile base(files.first());
    ASSERT_TRUE(base.open(QIODevice::WriteOnly | QIODevice::Truncate));
    base.write("broken");
    base.close();
    runToEnd(&ImageOverlayPage::doOverlay);
    EXPECT_EQ(feedback.state()->severity, AppFeedbackSeverity::error);
    EXPECT_NE(feedback.state()->message.indexOf("叠加失败: 无法解析图片"), -1) << feedback.state()->message.toStdString();
    EXPECT_EQ(feedback.state()->message.indexOf("FormatException"), -1);
}

TEST_F(OverlayPageTest, ARunStartsOnceAndOutlivesItsPage)
{
    startsOnceAndOutlivesItsPage(&ImageOverlayPage::doOverlay, "overlay_overlay.png");
}

TEST_F(OverlayPageTest, TheCatalogueOpensTheGifAndOverlayPages)
{
    ImageToolsPage tools(feedback, picker, {});
    ASSERT_TRUE(tools.navigateToTool("create_gif"));
    EXPECT_NE(qobject_cast<ImageGifPage*>(tools.topPage()), nullptr);
    ASSERT_TRUE(tools.navigateToTool("overlay"));
    EXPECT_NE(qobject_cast<ImageOverlayPage*>(tools.topPage()), nullptr);
}

}  // namespace
}  // namespace tolvane
