// The overlay page keeps its parts: each layer's row stays the same widget through a selection,
// a change of visibility, opacity or position and a layer added, its buttons act on the layer the
// row shows after a layer below it went; and the work area and the start bar are the ones built
// with the page, shown again after the layers were cleared.

#include "features/image_tools/presentation/pages/composition_common/thumbnail_cache.h"
#include "features/image_tools/presentation/pages/image_overlay/image_overlay_page.h"
#include "features/image_tools/presentation/pages/image_overlay/overlay_preview.h"

#include "../pages/image_files.h"
#include "testing/coro/wait_for_task.h"
#include "testing/fake_node_agent/pump_until.h"
#include "testing/platform_fakes/scripted_picker.h"
#include "testing/themed_placement/themed_placement.h"

#include "core/debug/mcp_debug_keys.h"
#include "core/feedback/app_feedback_notifier.h"
#include "core/theme/app_theme.h"
#include "core/widgets/tool_page/reorderable_card_list.h"
#include "core/widgets/tool_page/tool_page_frame.h"

#include <QApplication>
#include <QLabel>
#include <QPointer>
#include <QScrollBar>
#include <QSet>
#include <QTemporaryDir>
#include <QTest>
#include <QToolButton>

#include <gtest/gtest.h>

#include <algorithm>

namespace tolvane {
namespace {

using test::pumpUntil;
using tolvane::testing::waitForTask;

class OverlayRows : public ::testing::Test {
protected:
    OverlayRows()
    {
        for (const char* name : {"a.png", "b.png", "c.png", "d.png"}) {
            files.append(test::writeImage(dir.filePath(QString::fromLatin1(name)), 20, 10, QColor(40, 90, 160)));
        }
    }
    ~OverlayRows() override { waitForThumbnails(); }
    void waitForThumbnails()
    {
        if (page) {
            EXPECT_TRUE(pumpUntil([this] { return !page->thumbnails().isBusy(); }));
        }
    }

    QWidget* row(const char* name) const
    {
        return page->findChild<QWidget*>(MCPDebugKeys::imageOverlayLayer(dir.filePath(QString::fromLatin1(name))));
    }
    QToolButton* button(const QString& key) const { return page->findChild<QToolButton*>(key); }
    // The rows the list shows, top layer first, by their files (a row removed may still wait for
    // its deletion, under the same name).
    QStringList shownRows() const
    {
        QStringList names;
        auto* list = page->findChild<ReorderableCardList*>(QStringLiteral("overlay_layer_list"));
        for (int display = 0; display < list->count(); ++display) {
            for (const char* name : {"a.png", "b.png", "c.png", "d.png"}) {
                if (list->card(display)->objectName() == MCPDebugKeys::imageOverlayLayer(dir.filePath(QString::fromLatin1(name)))) {
                    names << QString::fromLatin1(name);
                }
            }
        }
        return names;
    }
    QStringList layerNames() const
    {
        QStringList names;
        for (const OverlayImage& layer : page->layers()) {
            names << layer.fileName;
        }
        return names;
    }

    QTemporaryDir dir;
    QStringList files;
    AppFeedbackNotifier feedback;
    std::shared_ptr<test::ScriptedPicker> picker = std::make_shared<test::ScriptedPicker>();
    std::unique_ptr<ImageOverlayPage> owned = std::make_unique<ImageOverlayPage>(feedback, picker, [] {});
    QPointer<ImageOverlayPage> page = owned.get();
};

TEST_F(OverlayRows, EachLayerKeepsItsRowAndItsButtonsActOnTheLayerItShows)
{
    waitForTask(page->addImageFiles(files.mid(0, 3)));
    const QPointer<QWidget> a = row("a.png"), b = row("b.png"), c = row("c.png");
    ASSERT_TRUE(a && b && c);
    page->selectLayer(1);
    page->toggleVisibility(2);
    page->setLayerOpacity(40);
    page->setDirection(QStringLiteral("topLeft"));
    waitForTask(page->addImageFiles({files.at(3)}));
    EXPECT_EQ(row("a.png"), a.data());
    EXPECT_EQ(row("b.png"), b.data());
    EXPECT_EQ(row("c.png"), c.data());
    EXPECT_EQ(shownRows(), (QStringList{"d.png", "c.png", "b.png", "a.png"}));
    EXPECT_EQ(b->property("selectedRow").toBool(), true);

    // Another layer chosen: the fill leaves the row chosen before.
    page->selectLayer(3);
    EXPECT_EQ(b->property("selectedRow").toBool(), false);
    EXPECT_EQ(row("d.png")->property("selectedRow").toBool(), true);

    // b's own remove button takes b away; c and d come down one place, their buttons with them.
    ASSERT_NE(button(QStringLiteral("overlay_remove_1")), nullptr);
    EXPECT_EQ(button(QStringLiteral("overlay_remove_1"))->parentWidget(), b.data());
    button(QStringLiteral("overlay_remove_1"))->click();
    EXPECT_TRUE(pumpUntil([&] { return b.isNull(); }));
    EXPECT_EQ(layerNames(), (QStringList{"a.png", "c.png", "d.png"}));
    EXPECT_EQ(shownRows(), (QStringList{"d.png", "c.png", "a.png"}));
    EXPECT_EQ(page->selectedLayerIndex(), 2);
    EXPECT_EQ(row("a.png"), a.data());
    EXPECT_EQ(row("c.png"), c.data());
    QToolButton* eye = button(QStringLiteral("overlay_visibility_1"));
    ASSERT_NE(eye, nullptr);
    EXPECT_EQ(eye->parentWidget(), c.data());
    EXPECT_EQ(eye->toolTip(), "显示");  // c was hidden above
    EXPECT_NE(c->findChild<QLabel*>(), nullptr);
    QStringList cTexts;
    for (const QLabel* label : c->findChildren<QLabel*>()) {
        cTexts << label->text();
    }
    EXPECT_TRUE(cTexts.contains("图层 1")) << cTexts.join(',').toStdString();
    eye->click();
    EXPECT_TRUE(page->layers().at(1).isVisible);
    EXPECT_EQ(eye->toolTip(), "隐藏");
    EXPECT_EQ(button(QStringLiteral("overlay_remove_3")), nullptr);
}

// A click on a row chooses its layer, shown by the row's fill alone: the list, kept from click
// to click, marks no row of its own around it.
TEST_F(OverlayRows, AClickedRowShowsItsChoiceByItsFillAlone)
{
    test::ThemedPlacement placed(owned.release(), AppTheme::lightThemeFor(AppThemeFamily::minimal, defaultThemeSeedColor));
    placed.window()->resize(1280, 800);
    waitForTask(page->addImageFiles(files.mid(0, 3)));
    auto* list = page->findChild<ReorderableCardList*>(QStringLiteral("overlay_layer_list"));
    ASSERT_TRUE(pumpUntil([&] { return list->isVisible() && list->count() == 3; }));
    // Shown c, b, a: b's row is the second, a's the third.
    for (const auto& [display, index] : {std::pair(1, 1), std::pair(2, 0)}) {
        QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, list->cardRect(display).center());
        EXPECT_EQ(page->selectedLayerIndex(), index) << display;
        for (int shown = 0; shown < list->count(); ++shown) {
            EXPECT_EQ(list->card(shown)->property("selectedRow").toBool(), shown == display) << display << " " << shown;
        }
    }
    EXPECT_FALSE(row("b.png")->property("selectedRow").toBool());
    waitForThumbnails();
}

// Files arriving one after another, each on top of the others: the rows already listed are not
// placed again for each of them (only as often as the list's room above them doubles), and the
// preview draws each layer once from a copy it lets go after, so the page holds a few copies
// however many layers it lists.
TEST_F(OverlayRows, LayersArrivingOnTopCostTheirOwnRowsAndCopies)
{
    class PlacedCount : public QObject {
    public:
        int placed = 0;

    protected:
        bool eventFilter(QObject*, QEvent* event) override
        {
            placed += event->type() == QEvent::Move ? 1 : 0;
            return false;
        }
    };
    test::ThemedPlacement placed(owned.release(), AppTheme::lightThemeFor(AppThemeFamily::minimal, defaultThemeSeedColor));
    placed.window()->resize(1280, 800);
    auto* list = page->findChild<ReorderableCardList*>(QStringLiteral("overlay_layer_list"));
    auto* preview = page->findChild<QWidget*>(QStringLiteral("overlay_preview"));
    ASSERT_TRUE(list && preview);
    constexpr int kLayers = 48;
    QStringList paths;
    for (int n = 0; n < kLayers; ++n) {
        paths << test::writeImage(dir.filePath(QStringLiteral("layer_%1.png").arg(n)), 24 + n, 16 + n, QColor(5 * n, 90, 160));
    }
    PlacedCount moves;
    QSet<QWidget*> watched;
    for (const QString& path : paths) {
        waitForTask(page->addImageFiles({path}));
        for (int row = 0; row < list->count(); ++row) {
            // Only the rows in sight (and around) have cards.
            QWidget* card = list->card(row);
            if (card != nullptr && !watched.contains(card)) {
                watched.insert(card);
                card->installEventFilter(&moves);
            }
        }
        QApplication::processEvents();
    }
    ASSERT_EQ(list->count(), kLayers);
    // Every row moved down for each layer put above it would be over a thousand moves.
    EXPECT_LE(moves.placed, 4 * kLayers);
    for (int row = 0; row < kLayers; ++row) {
        QWidget* card = list->card(row);
        if (card == nullptr) {
            EXPECT_FALSE(list->viewport()->rect().intersects(list->cardRect(row))) << "a row in sight has no card: " << row;
            continue;
        }
        EXPECT_EQ(card->objectName(), MCPDebugKeys::imageOverlayLayer(paths.at(kLayers - 1 - row))) << row;
        EXPECT_EQ(QRect(card->mapTo(list->viewport(), QPoint(0, 0)), card->size()), list->cardRect(row)) << row;
    }

    ASSERT_TRUE(pumpUntil([&] {
        preview->grab();
        return !page->thumbnails().isBusy();
    }));
    const auto kept = std::count_if(paths.cbegin(), paths.cend(), [this](const QString& path) { return page->thumbnails().isLoaded(path); });
    EXPECT_GT(kept, 0);
    EXPECT_LE(kept, OverlayPreview::kCopiesKept);
}

// A list of hundreds of layers makes rows for the layers in sight alone, as many as a list of
// half as many; scrolled, each row in sight shows its layer (top first), its buttons act on that
// layer, and only the chosen layer's row is filled; cleared, the rows go.
TEST_F(OverlayRows, ALongListMakesRowsForTheLayersInSightOnly)
{
    test::ThemedPlacement placed(owned.release(), AppTheme::lightThemeFor(AppThemeFamily::minimal, defaultThemeSeedColor));
    placed.window()->resize(1280, 800);
    auto* list = page->findChild<ReorderableCardList*>(QStringLiteral("overlay_layer_list"));
    ASSERT_NE(list, nullptr);
    QStringList paths;
    for (int n = 0; n < 240; ++n) {
        paths << test::writeImage(dir.filePath(QStringLiteral("many_%1.png").arg(n)), 8, 8, QColor(n, 90, 160));
    }
    waitForTask(page->addImageFiles(paths.mid(0, 120)));
    ASSERT_TRUE(pumpUntil([&] { return list->isVisible() && list->count() == 120; }));
    const int madeForHalf = list->madeCount();
    waitForTask(page->addImageFiles(paths.mid(120)));
    ASSERT_EQ(list->count(), 240);
    EXPECT_EQ(list->madeCount(), madeForHalf);
    EXPECT_LT(list->madeCount(), 60);
    page->selectLayer(100);
    for (const int value : {0, list->verticalScrollBar()->maximum() / 2, list->verticalScrollBar()->maximum()}) {
        list->verticalScrollBar()->setValue(value);
        for (int row = 0; row < list->count(); ++row) {
            if (!list->viewport()->rect().intersects(list->cardRect(row))) {
                continue;
            }
            QWidget* card = list->card(row);
            ASSERT_NE(card, nullptr) << value << " " << row;
            const int index = 239 - row;
            EXPECT_EQ(card->objectName(), MCPDebugKeys::imageOverlayLayer(paths.at(index))) << value << " " << row;
            EXPECT_EQ(card->property("selectedRow").toBool(), index == 100) << value << " " << row;
        }
    }
    // The eye of a row in sight hides its own layer.
    const int row = list->verticalScrollBar()->value() / 48 + 2;
    const int index = 239 - row;
    auto* eye = list->card(row)->findChild<QToolButton*>(QStringLiteral("overlay_visibility_%1").arg(index));
    ASSERT_NE(eye, nullptr);
    eye->click();
    EXPECT_FALSE(page->layers().at(index).isVisible);
    EXPECT_TRUE(page->layers().at(index - 1).isVisible);
    page->clearAll();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_EQ(list->madeCount(), 0);
    EXPECT_TRUE(list->findChildren<QToolButton*>().isEmpty());
    waitForThumbnails();
}

TEST_F(OverlayRows, TheWorkAreaAndTheStartBarAreTheOnesBuiltWithThePageAfterTheLayersWereCleared)
{
    QWidget* bar = page->frame()->bottomBar();
    ASSERT_NE(bar, nullptr);
    EXPECT_TRUE(bar->isHidden());
    waitForTask(page->addImageFiles(files.mid(0, 1)));
    EXPECT_TRUE(bar->isHidden()) << "one layer has no start";
    waitForTask(page->addImageFiles(files.mid(1, 1)));
    EXPECT_FALSE(bar->isHidden());
    const QPointer<QWidget> list = page->findChild<ReorderableCardList*>(QStringLiteral("overlay_layer_list"));
    const QPointer<QWidget> count = page->findChild<QLabel*>(QStringLiteral("overlay_layer_count"));
    ASSERT_TRUE(list && count);
    EXPECT_EQ(static_cast<QLabel*>(count.data())->text(), "2 个图层");
    page->clearAll();
    EXPECT_TRUE(bar->isHidden());
    EXPECT_TRUE(list->isHidden() || !list->isVisibleTo(page));
    waitForTask(page->addImageFiles(files.mid(0, 3)));
    EXPECT_EQ(page->frame()->bottomBar(), bar);
    EXPECT_FALSE(bar->isHidden());
    EXPECT_EQ(page->findChild<ReorderableCardList*>(QStringLiteral("overlay_layer_list")), list.data());
    EXPECT_EQ(page->findChild<QLabel*>(QStringLiteral("overlay_layer_count")), count.data());
    EXPECT_EQ(static_cast<QLabel*>(count.data())->text(), "3 个图层");
    EXPECT_EQ(shownRows(), (QStringList{"c.png", "b.png", "a.png"}));
}

}  // namespace
}  // namespace tolvane
