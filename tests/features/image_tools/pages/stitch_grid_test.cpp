// The stitch page's grid of tiles as a user reaches it: a list of thousands makes no widget for an
// image, a click or a key on a tile toggles its selection or removes it, and a tile dropped on
// another moves it there.

#include "features/image_tools/presentation/pages/composition_common/thumbnail_cache.h"
#include "features/image_tools/presentation/pages/image_stitch/image_stitch_page.h"
#include "features/image_tools/presentation/pages/image_stitch/stitch_image_tile.h"

#include "image_files.h"
#include "testing/coro/wait_for_task.h"
#include "testing/fake_node_agent/pump_until.h"
#include "testing/platform_fakes/scripted_picker.h"
#include "testing/themed_placement/themed_placement.h"

#include "core/feedback/app_feedback_notifier.h"
#include "core/theme/app_theme.h"
#include "core/widgets/file_tiles/file_tile_view.h"
#include "core/widgets/file_tiles/tile_pictures.h"
#include "core/widgets/tool_page/reorder_drag.h"

#include <QAccessible>
#include <QApplication>
#include <QDropEvent>
#include <QMimeData>
#include <QTemporaryDir>
#include <QTest>

#include <functional>
#include <memory>

#include <gtest/gtest.h>

namespace tolvane {
namespace {

using test::pumpUntil;
using test::writeImage;
using tolvane::testing::waitForTask;

class StitchGrid : public ::testing::Test {
protected:
    void TearDown() override
    {
        if (page) {
            EXPECT_TRUE(pumpUntil([this] { return !page->thumbnails().isBusy(); }));
        }
    }
    void makePage(const QStringList& files)
    {
        page = new ImageStitchHorizontalPage(feedback, picker, [] {});
        placed = std::make_unique<test::ThemedPlacement>(page, AppTheme::lightThemeFor(AppThemeFamily::minimal, defaultThemeSeedColor));
        placed->window()->resize(1100, 800);
        placed->window()->show();
        waitForTask(page->addImageFiles(files));
        QApplication::processEvents();
    }
    QStringList write(int count)
    {
        QStringList files;
        for (int index = 0; index < count; ++index) {
            files.append(writeImage(dir.filePath(QStringLiteral("%1%2.png").arg(QChar(u'A' + index % 26)).arg(index / 26)), 20, 10));
        }
        return files;
    }
    FileTileView& view() const { return *page->tileView(); }
    QRect tileRect(int index) const { return view().visualRect(view().tiles()->index(index)); }
    // The images' names in their order, each marked "-" when not selected.
    std::string state() const
    {
        QStringList names;
        for (const StitchImageItem& item : page->images()) {
            names.append((item.isSelected ? QString() : QStringLiteral("-")) + item.fileName.section(QLatin1Char('.'), 0, 0));
        }
        return names.join(QLatin1Char(' ')).toStdString();
    }

    QTemporaryDir dir;
    AppFeedbackNotifier feedback;
    std::shared_ptr<test::ScriptedPicker> picker = std::make_shared<test::ScriptedPicker>();
    QPointer<ImageStitchHorizontalPage> page;
    std::unique_ptr<test::ThemedPlacement> placed;
};

// A widget made for each image, thousands of them, pinned the heap that a clear let go.
TEST_F(StitchGrid, AListOfThousandsMakesNoWidgetForAnImage)
{
    makePage(write(2));
    const qsizetype withTwo = page->findChildren<QWidget*>().size();
    waitForTask(page->addImageFiles(write(2000)));
    QApplication::processEvents();
    ASSERT_EQ(page->images().size(), 2000);
    EXPECT_EQ(page->findChildren<QWidget*>().size(), withTwo);
    EXPECT_EQ(view().tiles()->count(), 2000);
    // The grid stands as tall as its tiles, scrolled by the page's area; the pictures read are
    // those in sight and about it, not the list's.
    EXPECT_EQ(view().minimumHeight(), view().places().heightFor(2000));
    ASSERT_TRUE(pumpUntil([this] { return view().pictures().decoding() == 0 && view().pictures().heldCount() > 0; }));
    EXPECT_LT(view().pictures().heldCount(), 200);
}

// The mouse and the keys on a tile do the same: a press toggles its selection (the others keep
// their place and are numbered again), its remove mark or Delete removes its image.
TEST_F(StitchGrid, AClickOrAKeyOnATileTogglesItsSelectionOrRemovesIt)
{
    const auto clickAt = [this](std::function<QPointF(const QRect&)> where) {
        return [this, where] { QTest::mouseClick(view().viewport(), Qt::LeftButton, {}, where(tileRect(1)).toPoint()); };
    };
    const auto key = [this](Qt::Key key) {
        return [this, key] {
            // The keyboard comes to the first tile and goes on to the second.
            QTest::keyClick(&view(), Qt::Key_Home);
            QTest::keyClick(&view(), Qt::Key_Right);
            ASSERT_EQ(view().currentIndex().row(), 1);
            QTest::keyClick(&view(), key);
        };
    };
    const struct {
        const char* what;
        std::function<void()> act;
        const char* state;
        const char* badges;
    } cases[] = {
        {"a click on the tile", clickAt([](const QRect& tile) { return QPointF(tile.center()); }), "A0 -B0 C0", "1,,2"},
        {"a click by its size", clickAt([](const QRect& tile) { return QPointF(tile.left() + 10, tile.bottom() - 8); }), "A0 -B0 C0", "1,,2"},
        {"a click on its remove mark",
         clickAt([](const QRect& tile) { return StitchImageTile::removeArea(QRectF(tile)).center(); }), "A0 C0", "1,2"},
        {"Space", key(Qt::Key_Space), "A0 -B0 C0", "1,,2"},
        {"Return", key(Qt::Key_Return), "A0 -B0 C0", "1,,2"},
        {"Enter", key(Qt::Key_Enter), "A0 -B0 C0", "1,,2"},
        {"Delete", key(Qt::Key_Delete), "A0 C0", "1,2"},
        {"Backspace", key(Qt::Key_Backspace), "A0 C0", "1,2"},
    };
    for (const auto& one : cases) {
        SCOPED_TRACE(one.what);
        makePage(write(3));
        one.act();
        QApplication::processEvents();
        EXPECT_EQ(state(), one.state);
        QStringList badges;
        for (int row = 0; row < view().tiles()->count(); ++row) {
            badges.append(static_cast<const FileTiles<StitchImageTile>&>(*view().tiles()).at(row).badgeText());
        }
        EXPECT_EQ(badges.join(QLatin1Char(',')).toStdString(), one.badges);
        // Pressed again, a tile left out comes back as the second of three.
        if (std::string(one.state) == "A0 -B0 C0") {
            one.act();
            QApplication::processEvents();
            EXPECT_EQ(state(), "A0 B0 C0");
        }
        EXPECT_TRUE(pumpUntil([this] { return !page->thumbnails().isBusy(); }));
        placed.reset();
    }
}

// What the window system delivers as a drag of the grid's own ends over the grid: the drag enters
// at a point, moves there and is dropped; the page is asked to move once the drop is done.
bool dropAt(FileTileView& view, const QMimeData& data, QPoint at)
{
    QDragEnterEvent enter(at, Qt::MoveAction, &data, Qt::LeftButton, Qt::NoModifier);
    QCoreApplication::sendEvent(view.viewport(), &enter);
    QDragMoveEvent move(at, Qt::MoveAction, &data, Qt::LeftButton, Qt::NoModifier);
    QCoreApplication::sendEvent(view.viewport(), &move);
    if (!move.isAccepted()) {
        QDragLeaveEvent leave;
        QCoreApplication::sendEvent(view.viewport(), &leave);
        return false;
    }
    QDropEvent drop(QPointF(at), Qt::MoveAction, &data, Qt::LeftButton, Qt::NoModifier);
    QCoreApplication::sendEvent(view.viewport(), &drop);
    QCoreApplication::processEvents();
    return drop.isAccepted();
}

TEST_F(StitchGrid, ATileDroppedOnAnotherMovesThereAndADropElsewhereMovesNone)
{
    makePage(write(4));
    auto* reorder = view().findChild<ReorderDrag*>();
    ASSERT_NE(reorder, nullptr);
    ASSERT_TRUE(view().viewport()->acceptDrops());
    ReorderDrag another([](int, int) {});
    const struct {
        const char* what;
        std::function<QMimeData*()> data;
        std::function<QPoint()> at;
        bool taken;
        const char* state;
    } drops[] = {
        {"the first onto the third", [&] { return reorder->mark(new QMimeData, 0); }, [&] { return tileRect(2).center(); }, true, "B0 C0 A0 D0"},
        {"the last onto the first", [&] { return reorder->mark(new QMimeData, 3); }, [&] { return tileRect(0).center(); }, true, "D0 B0 C0 A0"},
        {"into the gap between two", [&] { return reorder->mark(new QMimeData, 0); },
         [&] { return QPoint(tileRect(1).left() - 6, tileRect(1).center().y()); }, false, "D0 B0 C0 A0"},
        {"below the last row", [&] { return reorder->mark(new QMimeData, 0); },
         [&] { return QPoint(tileRect(0).center().x(), tileRect(3).bottom() + 6); }, false, "D0 B0 C0 A0"},
        {"another list's drag", [&] { return another.mark(new QMimeData, 0); }, [&] { return tileRect(2).center(); }, false, "D0 B0 C0 A0"},
        {"files from elsewhere",
         [] {
             auto* files = new QMimeData;
             files->setText(QStringLiteral("file:///x/y.png"));
             return files;
         },
         [&] { return tileRect(2).center(); }, false, "D0 B0 C0 A0"},
    };
    for (const auto& drop : drops) {
        SCOPED_TRACE(drop.what);
        const std::unique_ptr<QMimeData> data(drop.data());
        EXPECT_EQ(dropAt(view(), *data, drop.at()), drop.taken);
        QApplication::processEvents();
        EXPECT_EQ(state(), drop.state);
    }
}

// A press moved past the drag distance carries the tile: the release that ends it presses none.
TEST_F(StitchGrid, ATileCarriedByTheMouseIsNotToggledByItsRelease)
{
    makePage(write(3));
    QWidget* grid = view().viewport();
    const QPoint from = tileRect(1).center();
    QTest::mousePress(grid, Qt::LeftButton, {}, from);
    QMouseEvent moved(QEvent::MouseMove, QPointF(from + QPoint(QApplication::startDragDistance() + 4, 0)),
                      grid->mapToGlobal(QPointF(from + QPoint(QApplication::startDragDistance() + 4, 0))), Qt::NoButton,
                      Qt::LeftButton, Qt::NoModifier);
    QCoreApplication::sendEvent(grid, &moved);
    QTest::mouseRelease(grid, Qt::LeftButton, {}, from + QPoint(QApplication::startDragDistance() + 4, 0));
    QApplication::processEvents();
    EXPECT_EQ(state(), "A0 B0 C0");
    // A click after it presses as before.
    QTest::mouseClick(grid, Qt::LeftButton, {}, from);
    QApplication::processEvents();
    EXPECT_EQ(state(), "A0 -B0 C0");
}

// The page sets every row at each change: the grid is told of the rows whose tile changed alone
// (a selection renumbers those after it), so that it paints those alone, where a list of
// thousands was painted whole for each image selected or added.
TEST_F(StitchGrid, TheGridIsToldOfTheTilesAChangeChangedAlone)
{
    makePage(write(4));
    QStringList told;
    QAbstractItemModel& rows = *view().tiles();
    QObject::connect(&rows, &QAbstractItemModel::dataChanged, &view(), [&](const QModelIndex& from, const QModelIndex& to) {
        told << QStringLiteral("~%1..%2").arg(from.row()).arg(to.row());
    });
    QObject::connect(&rows, &QAbstractItemModel::rowsInserted, &view(),
                     [&](const QModelIndex&, int from, int to) { told << QStringLiteral("+%1..%2").arg(from).arg(to); });
    QObject::connect(&rows, &QAbstractItemModel::rowsRemoved, &view(),
                     [&](const QModelIndex&, int from, int to) { told << QStringLiteral("-%1..%2").arg(from).arg(to); });
    QObject::connect(&rows, &QAbstractItemModel::modelReset, &view(), [&] { told << QStringLiteral("reset"); });
    const struct {
        const char* what;
        std::function<void()> act;
        const char* told;
    } steps[] = {
        {"the last left out", [this] { page->toggleSelected(3); }, "~3..3"},
        {"a setting", [this] { page->edit([](StitchSettings& s) { s.spacing += 4; }); }, ""},
        {"the second left out: those after it renumbered", [this] { page->toggleSelected(1); }, "~1..2"},
        {"all chosen", [this] { page->toggleSelectAll(); }, "~1..3"},
        {"an image added after them", [this] { waitForTask(page->addImageFiles(write(5).mid(4))); }, "+4..4"},
        {"the third removed", [this] { page->removeImage(2); }, "-2..2~2..3"},
        {"the last moved first", [this] { page->moveImage(3, 0); }, "reset"},
    };
    for (const auto& step : steps) {
        SCOPED_TRACE(step.what);
        told.clear();
        step.act();
        QApplication::processEvents();
        EXPECT_EQ(told.join(QString()).toStdString(), step.told);
    }
}

// A screen reader reads the grid as the list of the images to stitch, each tile by its file.
TEST_F(StitchGrid, AScreenReaderReadsTheGridByItsNameAndEachTileByItsFile)
{
    makePage(write(3));
    QAccessibleInterface* read = QAccessible::queryAccessibleInterface(&view());
    ASSERT_NE(read, nullptr);
    EXPECT_EQ(read->role(), QAccessible::List);
    EXPECT_EQ(read->text(QAccessible::Name), QStringLiteral("待拼接的图片"));
    ASSERT_EQ(read->childCount(), 3);
    EXPECT_EQ(read->child(1)->text(QAccessible::Name), QStringLiteral("B0.png"));
}

}  // namespace
}  // namespace tolvane
