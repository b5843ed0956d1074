// The stitch page: collecting images (dialog, folder, drop; each once, folders in code-unit
// order), selection and order, the panel's rows and statistics, the previews' geometry, and the
// stitch run with its folder dialog.

#include "features/image_tools/presentation/navigation/image_tools_page.h"
#include "features/image_tools/presentation/pages/composition_common/choice_tile.h"
#include "features/image_tools/presentation/pages/composition_common/image_input_collection.h"
#include "features/image_tools/presentation/pages/composition_common/thumbnail_cache.h"
#include "features/image_tools/presentation/pages/image_stitch/image_stitch_page.h"
#include "features/image_tools/presentation/pages/image_stitch/stitch_image_tile.h"
#include "features/image_tools/presentation/pages/image_stitch/stitch_preview.h"
#include "features/image_tools/presentation/pages/image_stitch/stitch_settings_panel.h"
#include "features/image_tools/presentation/widgets/slider_setting_tile.h"
#include "features/image_tools/services/stitch/stitch_geometry.h"
#include "core/widgets/file_tiles/file_tile_view.h"

#include "image_files.h"
#include "viewport_resizes.h"
#include "testing/platform_fakes/scripted_picker.h"
#include "testing/coro/wait_for_task.h"
#include "testing/fake_node_agent/pump_until.h"

#include "core/feedback/app_feedback_notifier.h"
#include "core/i18n/i18n_service.h"
#include "core/i18n/tr.h"
#include "core/widgets/text/retranslate_widgets.h"
#include "core/widgets/tool_page/tool_page_frame.h"

#include <QApplication>
#include <QDir>
#include <QEvent>
#include <QFile>
#include <QHash>
#include <QPointer>
#include <QLabel>
#include <QPushButton>
#include <QScrollArea>
#include <QScrollBar>
#include <QStyle>
#include <QTemporaryDir>

#include <algorithm>
#include <functional>

#include <gtest/gtest.h>

namespace tolvane {
namespace {

using test::pumpUntil;
using test::ViewportResizes;
using test::writeImage;
using tolvane::testing::waitForTask;

QStringList pathsOf(const QList<StitchImageItem>& items)
{
    QStringList paths;
    for (const StitchImageItem& item : items) {
        paths.append(item.fileName);
    }
    return paths;
}

// The grid's rows, one an image.
const FileTiles<StitchImageTile>& tilesOf(const ImageStitchHorizontalPage& page)
{
    return static_cast<const FileTiles<StitchImageTile>&>(*page.tileView()->tiles());
}

class ImageStitchPageTest : public ::testing::Test {
protected:
    void TearDown() override
    {
        if (page) {
            EXPECT_TRUE(pumpUntil([this] { return !page->thumbnails().isBusy(); }));
        }
    }
    QString path(const QString& name) const { return dir.filePath(name); }
    void makePage() { page = std::make_unique<ImageStitchHorizontalPage>(feedback, picker, [] {}); }
    void stitchToEnd()
    {
        ASSERT_TRUE(page->doStitch());
        ASSERT_TRUE(pumpUntil([this] { return page->run().status().isOver(); }));
    }

    QTemporaryDir dir;
    AppFeedbackNotifier feedback;
    std::shared_ptr<test::ScriptedPicker> picker = std::make_shared<test::ScriptedPicker>();
    std::unique_ptr<ImageStitchHorizontalPage> page;
};

TEST_F(ImageStitchPageTest, FolderScansAreRecursiveSortedByCodeUnitsAndSurviveLinkLoops)
{
    QDir(dir.path()).mkpath("sub/deeper");
    for (const char* name : {"b.PNG", "a.jpg", "10.png", "2.png", "c.gif", "sub/d.webp", "sub/deeper/e.jpeg"}) {
        writeImage(path(name), 4, 4);
    }
    ASSERT_TRUE(QFile::link(dir.path(), path("sub/loop")));
    const QStringList extensions = {"jpg", "jpeg", "png", "webp", "bmp"};
    const QStringList found = ImageInputCollection::scanFolderNow(dir.path(), extensions);
    QStringList names;
    for (const QString& p : found) {
        names.append(p.mid(dir.path().size() + 1));
    }
    EXPECT_EQ(names, (QStringList{"10.png", "2.png", "a.jpg", "b.PNG", "sub/d.webp", "sub/deeper/e.jpeg"}));
    // A file dropped with its folder comes once, in first-seen order.
    const QStringList dropped = ImageInputCollection::resolveDroppedPathsNow({path("a.jpg"), dir.path(), path("c.gif")}, extensions);
    EXPECT_EQ(dropped.first(), path("a.jpg"));
    EXPECT_EQ(dropped.size(), 6);
    EXPECT_TRUE(ImageInputCollection::isAccepted("/x/photo.JPEG", extensions));
    EXPECT_FALSE(ImageInputCollection::isAccepted("/x/png", extensions));
}

TEST_F(ImageStitchPageTest, AddsEachFileOnceAndSkipsUndecodableOnes)
{
    makePage();
    const QString a = writeImage(path("a.png"), 100, 50);
    const QString b = writeImage(path("b.jpg"), 80, 60);
    ASSERT_TRUE(QFile(path("bad.png")).open(QIODevice::WriteOnly));
    picker->files.append({a, b, path("bad.png"), a});
    waitForTask(page->addImages());
    waitForTask(page->handleDroppedFiles({a, dir.path()}));
    EXPECT_EQ(pathsOf(page->images()), (QStringList{"a.png", "b.jpg"}));
    EXPECT_EQ(page->images()[0].width, 100);
    EXPECT_EQ(picker->askedExtensions.first(), (QStringList{"jpg", "jpeg", "png", "webp", "bmp"}));
    QTemporaryDir empty;
    picker->folders.append(empty.path());
    waitForTask(page->addFolder());
    EXPECT_EQ(feedback.state()->message, "文件夹中没有找到支持的图片文件");
}

TEST_F(ImageStitchPageTest, SelectionNumbersTheSelectedAndDraggingMovesToTheTarget)
{
    makePage();
    QStringList files;
    for (const char* name : {"A.png", "B.png", "C.png", "D.png"}) {
        files.append(writeImage(path(name), 20, 10));
    }
    waitForTask(page->addImageFiles(files));
    page->moveImage(0, 2);
    EXPECT_EQ(pathsOf(page->images()), (QStringList{"B.png", "C.png", "A.png", "D.png"}));
    page->moveImage(2, 0);
    page->moveImage(3, 1);
    EXPECT_EQ(pathsOf(page->images()), (QStringList{"A.png", "D.png", "B.png", "C.png"}));
    page->removeImage(1);
    page->toggleSelected(1);
    EXPECT_EQ(page->toolbarText(), "3 张图片 (已选择 2)");
    EXPECT_EQ(pathsOf(page->selectedImages()), (QStringList{"A.png", "C.png"}));
    QStringList badges;
    for (const StitchImageTile& tile : tilesOf(*page).items()) {
        badges.append(tile.badgeText());
    }
    EXPECT_EQ(badges, (QStringList{"1", "", "2"}));
    page->toggleSelected(0);
    const auto barShown = [this] { return page->frame()->bottomBar() && !page->frame()->bottomBar()->isHidden(); };
    EXPECT_FALSE(barShown());  // one selected image: no bottom bar
    auto* full = page->findChild<QPushButton*>("stitch_fullscreen_preview");
    ASSERT_NE(full, nullptr);
    EXPECT_TRUE(full->isEnabled());
    page->toggleSelectAll();
    EXPECT_EQ(page->selectedImages().size(), 3);
    EXPECT_TRUE(barShown());
}

// Each image keeps its tile, by its file, through moves, selection, a setting and the removal of
// another: the grid sets its rows in place, in the images' order, and makes or takes down no widget.
TEST_F(ImageStitchPageTest, EachImageKeepsItsTileThroughMovesSelectionAndRemoval)
{
    makePage();
    QStringList files;
    for (const char* name : {"A.png", "B.png", "C.png", "D.png"}) {
        files.append(writeImage(path(name), 20, 10));
    }
    waitForTask(page->addImageFiles(files));
    const QList<QPointer<QWidget>> widgets = [this] {
        QList<QPointer<QWidget>> all;
        for (QWidget* widget : page->findChildren<QWidget*>()) {
            all.append(widget);
        }
        return all;
    }();
    // Each image's own row stands at its place, numbered among the selected; no widget came or went.
    const auto tilesFollowTheImages = [&] {
        const FileTiles<StitchImageTile>& tiles = tilesOf(*page);
        if (tiles.count() != page->images().size() || page->findChildren<QWidget*>().size() != widgets.size()
            || std::any_of(widgets.begin(), widgets.end(), [](const QPointer<QWidget>& kept) { return kept.isNull(); })) {
            return false;
        }
        int position = 0;
        for (int index = 0; index < page->images().size(); ++index) {
            const StitchImageItem& image = page->images()[index];
            position += image.isSelected ? 1 : 0;
            if (tiles.keyAt(index) != image.path || tiles.at(index).badgeText() != (image.isSelected ? QString::number(position) : QString())) {
                return false;
            }
        }
        return true;
    };
    const struct {
        const char* what;
        std::function<void()> act;
    } steps[] = {
        {"moved on", [&] { page->moveImage(0, 2); }},
        {"moved back", [&] { page->moveImage(3, 0); }},
        {"one left out", [&] { page->toggleSelected(1); }},
        {"all chosen", [&] { page->toggleSelectAll(); }},
        {"a setting", [&] { page->edit([](StitchSettings& s) { s.direction = "grid"; }); }},
    };
    for (const auto& step : steps) {
        SCOPED_TRACE(step.what);
        step.act();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        EXPECT_TRUE(tilesFollowTheImages());
    }
    const QString removed = page->images()[1].path;
    page->removeImage(1);
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_EQ(tilesOf(*page).rowOf(removed), -1) << "the tile of the image removed stayed";
    EXPECT_TRUE(tilesFollowTheImages());
}

// The preview bar's full-screen button takes the ink of the stitch background. The page shows
// itself again at every change (each turn of an add of thousands): a change that keeps the ink
// leaves the button as it was, since each restyle paints it anew into Qt's pixmap cache.
TEST_F(ImageStitchPageTest, ThePreviewButtonIsRestyledOnlyWhenTheBackgroundChangesItsInk)
{
    makePage();
    page->resize(1100, 800);
    page->show();
    waitForTask(page->addImageFiles({writeImage(path("a.png"), 20, 10), writeImage(path("b.png"), 30, 10)}));
    QCoreApplication::processEvents();
    auto* full = page->findChild<QPushButton*>("stitch_fullscreen_preview");
    ASSERT_NE(full, nullptr);
    struct Restyles : QObject {
        int count = 0;
        bool eventFilter(QObject*, QEvent* event) override
        {
            count += event->type() == QEvent::StyleChange ? 1 : 0;
            return false;
        }
    } restyles;
    full->installEventFilter(&restyles);
    const auto background = [this](std::optional<QColor> color) {
        return [this, color] { page->edit([color](StitchSettings& s) { s.backgroundColor = color; }); };
    };
    const struct {
        const char* what;
        std::function<void()> act;
        bool newInk;
        const char* ink;  // in the button's sheet
    } steps[] = {
        {"an image left out", [this] { page->toggleSelected(1); }, false, "#8a000000"},
        {"all chosen", [this] { page->toggleSelectAll(); }, false, "#8a000000"},
        {"a setting", [this] { page->edit([](StitchSettings& s) { s.spacing += 4; }); }, false, "#8a000000"},
        {"an image added", [this] { waitForTask(page->addImageFiles({writeImage(path("c.png"), 10, 10)})); }, false, "#8a000000"},
        {"another light background", background(QColor(0xF0, 0xF0, 0xE0)), false, "#8a000000"},
        {"a dark background", background(QColor(0x20, 0x20, 0x20)), true, "#b3ffffff"},
        {"no background", background(std::nullopt), false, "#b3ffffff"},
        {"white again", background(QColor(0xFF, 0xFF, 0xFF)), true, "#8a000000"},
    };
    for (const auto& step : steps) {
        SCOPED_TRACE(step.what);
        const qint64 icon = full->icon().cacheKey();
        restyles.count = 0;
        step.act();
        QCoreApplication::processEvents();
        EXPECT_EQ(restyles.count > 0, step.newInk);
        EXPECT_EQ(full->icon().cacheKey() != icon, step.newInk);
        EXPECT_TRUE(full->styleSheet().contains(QLatin1String(step.ink))) << full->styleSheet().toStdString();
    }
}

// The drop zone, kept while images are listed, shows the language in force when it comes back
// after a switch: its pick button wrote the words it was built with again at every layout.
TEST_F(ImageStitchPageTest, TheDropZoneShownAgainAfterALanguageSwitchReadsTheNewLanguage)
{
    struct TableReset {
        ~TableReset() { setEffectiveTranslationTable(nullptr); }
    } reset;
    setEffectiveTranslationTable(waitForTask(I18nService::load(brivanta::common::LANGUAGE_ZH_CN)));
    makePage();
    page->resize(1100, 800);
    page->show();
    QCoreApplication::processEvents();
    const auto pickButton = [this]() -> QPushButton* {
        for (QPushButton* button : page->findChildren<QPushButton*>()) {
            if (button->objectName().endsWith(QLatin1String("_pick_files")) && button->isVisible()) {
                return button;
            }
        }
        return nullptr;
    };
    ASSERT_NE(pickButton(), nullptr);
    EXPECT_EQ(pickButton()->text(), "选择图片");
    waitForTask(page->addImageFiles({writeImage(path("a.png"), 20, 10)}));
    QCoreApplication::processEvents();
    // Switched as the app switches: the views' LanguageChange first, then the tables' texts again.
    setEffectiveTranslationTable(waitForTask(I18nService::load(brivanta::common::LANGUAGE_EN_US)));
    QEvent change(QEvent::LanguageChange);
    QCoreApplication::sendEvent(page.get(), &change);
    retranslateWidgets(QApplication::allWidgets());
    page->clearAll();
    for (const int width : {1100, 1000}) {
        page->resize(width, 800);
        QCoreApplication::processEvents();
        ASSERT_NE(pickButton(), nullptr);
        EXPECT_EQ(pickButton()->text(), "Select image") << width;
    }
}

TEST_F(ImageStitchPageTest, PanelShowsItsConditionalRowsAndStatistics)
{
    makePage();
    QStringList files;
    const int widths[] = {100, 300, 200, 400};
    for (int i = 0; i < 4; ++i) {
        files.append(writeImage(path(QStringLiteral("%1.png").arg(i)), widths[i], i == 1 ? 700 : 50));
    }
    waitForTask(page->addImageFiles(files));
    StitchSettingsPanel* panel = page->settingsPanel();
    ASSERT_NE(panel, nullptr);
    EXPECT_TRUE(panel->columnsSlider()->isHidden());
    EXPECT_FALSE(panel->qualitySlider()->isHidden());
    page->edit([](StitchSettings& s) {
        s.direction = "grid";
        s.outputFormat = "png";
        s.backgroundColor.reset();
    });
    EXPECT_FALSE(panel->columnsSlider()->isHidden());
    EXPECT_TRUE(panel->qualitySlider()->isHidden());
    EXPECT_TRUE(panel->transparentTile()->isSelected());
    EXPECT_EQ(panel->widthRangeLabel()->text(), "宽: 100 ~ 400 (中位数: 300)");
    EXPECT_TRUE(panel->targetLabel()->isHidden());
    page->edit([](StitchSettings& s) {
        s.widthMode = "none";
        s.heightMode = "max";
    });
    EXPECT_EQ(panel->targetLabel()->text(), "目标尺寸: 原始×700");
    // "avg" previews the rounded mean the stitch writes (250), not the median the statistics show.
    page->edit([](StitchSettings& s) { s.widthMode = "avg"; });
    EXPECT_EQ(panel->targetLabel()->text(), "目标尺寸: 250×700");
    EXPECT_EQ(stitchTargetOf(QStringLiteral("avg"), {100, 300, 200, 400}), 250);
    // The large preview clamps the target height to 600.
    const QList<StitchPreviewItem> large = fullscreenPreviewLayout(page->selectedImages(), "horizontal", 2, 10, "none", "max",
                                                                   QSizeF(700, 700));
    EXPECT_EQ(large.first().box.height(), 600);
    EXPECT_EQ(large[1].box.left(), 110);  // the full spacing
    EXPECT_EQ(large.first().box.width(), 100);
}

TEST_F(ImageStitchPageTest, PreviewGridsFollowTheirCellRules)
{
    const QList<StitchImageItem> five = {{"a", "a", 10, 10}, {"b", "b", 10, 10}, {"c", "c", 10, 10}, {"d", "d", 10, 10}, {"e", "e", 10, 10}};
    const QList<StitchPreviewItem> inlineGrid = inlinePreviewLayout(five.mid(0, 3), "grid", 3, 10, QSizeF(250, 200));
    EXPECT_EQ(inlineGrid.last().box.right(), 250);  // 3 × 80 + 2 × 5
    const QList<StitchPreviewItem> dialogGrid = fullscreenPreviewLayout(five, "grid", 5, 50, "min", "min", QSizeF(300, 300));
    EXPECT_EQ(dialogGrid.first().box.width(), 24);
    EXPECT_EQ(stitchFullscreenTitle("grid", 3), "拼接预览 - 网格(3列)");
    EXPECT_EQ(stitchFullscreenTitle("vertical", 3), "拼接预览 - 纵向");
    EXPECT_TRUE(isLightBackground(QColor(Qt::white)));
    EXPECT_FALSE(isLightBackground(QColor(Qt::black)));
    EXPECT_FALSE(isLightBackground(std::nullopt));
}

// A preview at the edge of overflowing (its picture wider, or taller, than the view at the view's
// whole size, and not once a scroll bar takes its room) settles on one layout. It used to lay
// itself out for the size with the bar and for the size without it in turn, without end, so that
// the event queue never emptied.
TEST_F(ImageStitchPageTest, APreviewAtTheEdgeOfOverflowingSettlesOnOneLayout)
{
    ThumbnailCache cache;
    const QList<StitchImageItem> four = {{"a", "a", 100, 100}, {"b", "b", 100, 100}, {"c", "c", 100, 100}, {"d", "d", 100, 100}};
    const int bar = QApplication::style()->pixelMetric(QStyle::PM_ScrollBarExtent);
    const struct {
        const char* direction;
        int images;
        QSize view;
    } cases[] = {
        // A row of four items as tall as the view, 0.75 as wide, 10 apart: 330 wide at a height of
        // 100, 330 - 3 × bar once the bar takes its room below.
        {"horizontal", 4, QSize(330 - 3 * bar / 2, 100)},
        // A column of two square items as wide as the view, 10 apart: 410 tall at a width of 200,
        // 410 - 2 × bar once the bar takes its room beside.
        {"vertical", 2, QSize(200, 410 - bar)},
    };
    for (const auto& edge : cases) {
        SCOPED_TRACE(edge.direction);
        const QList<StitchImageItem> images = four.mid(0, edge.images);
        const QString direction = QString::fromLatin1(edge.direction);
        StitchCanvasView view(cache, [images, direction](QSizeF available) {
            return inlinePreviewLayout(images, direction, 3, 10, available);
        });
        const ViewportResizes resizes(view);
        view.resize(edge.view);
        view.show();
        for (int round = 0; round < 5; ++round) {
            QCoreApplication::processEvents();
        }
        EXPECT_LT(resizes.count, ViewportResizes::bound) << "the view went on laying itself out";
        const int settled = resizes.count;
        const QList<StitchPreviewItem> laidOut = view.items();
        for (int round = 0; round < 5; ++round) {
            QCoreApplication::processEvents();
        }
        EXPECT_EQ(resizes.count, settled) << "the view is still laying itself out";
        ASSERT_EQ(view.items().size(), laidOut.size());
        EXPECT_EQ(view.items().last().box, laidOut.last().box);
        // Whatever it settled on, the picture can be scrolled to its end.
        const QRectF last = view.items().last().box;
        EXPECT_LE(last.right(), view.viewport()->width() + view.horizontalScrollBar()->maximum());
        EXPECT_LE(last.bottom(), view.viewport()->height() + view.verticalScrollBar()->maximum());
    }
}

// The page with its grid of tiles shown at every height of a range (the grid's scroll area at the
// edge of overflowing at some of them) settles at each.
TEST_F(ImageStitchPageTest, TheGridOfTilesSettlesAtEveryHeightOfThePage)
{
    makePage();
    QStringList files;
    for (int i = 0; i < 7; ++i) {
        files.append(writeImage(path(QStringLiteral("%1.png").arg(i)), 40, 30));
    }
    waitForTask(page->addImageFiles(files));
    page->resize(1200, 500);
    page->show();
    QCoreApplication::processEvents();
    QScrollArea* gridArea = nullptr;
    for (QScrollArea* area : page->findChildren<QScrollArea*>()) {
        if (area->widget() && area->widget()->isAncestorOf(page->tileView())) {
            gridArea = area;
        }
    }
    ASSERT_NE(gridArea, nullptr);
    for (int height = 500; height <= 1100; height += 2) {
        SCOPED_TRACE(height);
        const ViewportResizes resizes(*gridArea);
        page->resize(1200, height);
        for (int round = 0; round < 3; ++round) {
            QCoreApplication::processEvents();
        }
        ASSERT_LT(resizes.count, ViewportResizes::bound) << "the grid went on laying itself out";
    }
}

TEST_F(ImageStitchPageTest, StitchingAsksForAFolderAndUsesTheSelectedImages)
{
    makePage();
    waitForTask(page->addImageFiles({writeImage(path("a.png"), 100, 50, Qt::red), writeImage(path("b.png"), 100, 50, Qt::green),
                                     writeImage(path("c.png"), 100, 80, Qt::blue)}));
    page->toggleSelected(1);
    stitchToEnd();  // the folder dialog is cancelled
    EXPECT_EQ(picker->folderQuestions, 1);
    EXPECT_FALSE(feedback.state().has_value());
    QDir(dir.path()).mkpath("out");
    picker->folders.append(path("out"));
    page->setSuffix("   ");
    stitchToEnd();
    EXPECT_FALSE(page->isProcessing());
    ASSERT_EQ(feedback.state()->severity, AppFeedbackSeverity::success);
    const QStringList written = QDir(path("out")).entryList(QDir::Files);
    ASSERT_EQ(written.size(), 1);
    EXPECT_TRUE(written.first().endsWith("_stitched.jpg"));
    const QImage out(path("out/") + written.first());
    EXPECT_EQ(out.size(), QSize(210, 80));
    EXPECT_GT(QColor(out.pixel(150, 40)).blue(), 200);  // the third image, the second left out
    page->toggleSelected(2);
    EXPECT_FALSE(page->doStitch());
    EXPECT_EQ(feedback.state()->message, "请至少选择2张图片");
}

TEST_F(ImageStitchPageTest, TheCatalogueOpensTheStitchPage)
{
    ImageToolsPage tools(feedback, picker, {});
    ASSERT_TRUE(tools.navigateToTool("stitch"));
    EXPECT_NE(qobject_cast<ImageStitchHorizontalPage*>(tools.topPage()), nullptr);
}

}  // namespace
}  // namespace tolvane
