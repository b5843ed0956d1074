// A file tile view given a reorder: a drag of its own over a tile paints that tile as the drop's
// target and, dropped there, asks to move the tile carried onto it; a drop in a gap, or of anything
// else, is refused; a view without a reorder takes no drop at all.

#include "core/widgets/file_tiles/file_tile_view.h"
#include "core/widgets/file_tiles/file_tiles.h"
#include "core/widgets/tool_page/reorder_drag.h"

#include <QApplication>
#include <QDropEvent>
#include <QMimeData>
#include <QVBoxLayout>

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <optional>
#include <utility>

namespace tolvane {
namespace {

// Sends drag and drop events straight to a file tile view's viewport and reads back what it
// accepted, how it painted its tiles and which moves it asked for. ReorderedView sets up a shown
// window with the tiles a, b and c at rows 0 to 2. Its over() sends the enter and the move, and
// drop() sends the drop alone, so a test calls over() first, as in a real drag.
// ReorderDrag::mark() puts the carried row into the mime data.
struct Tile {
    QString path;
    bool operator==(const Tile&) const = default;
};

// The window owns the widgets through Qt's parents, so the raw pointers below own nothing. The
// callbacks capture `this` and write into `looks` and `moves`.
struct ReorderedView {
    explicit ReorderedView(bool reordered)
    {
        tiles = new FileTiles<Tile>({.keyOf = [](const Tile& tile) { return tile.path; },
                                     .paint =
                                         [this](const FileTilePaint& paint, const Tile& tile) {
                                             // Overwritten at every paint, so a test reads only
                                             // the latest look; a tile's earlier one is lost.
                                             looks[tile.path] = {paint.carried, paint.targeted};
                                         }},
                                    &window);
        tiles->sync({{QStringLiteral("a")}, {QStringLiteral("b")}, {QStringLiteral("c")}});
        view = new FileTileView(tiles, {.maxTileWidth = 100, .spacing = 10, .aspect = 1.0}, QStringLiteral("tiles"));
        if (reordered) {
            // The callback only notes the move and leaves the list as it is, so the rows stay a,
            // b, c after a drop.
            reorder = new ReorderDrag([this](int from, int to) { moves.append({from, to}); }, view);
            view->setReorder(reorder, [](int) { return QPixmap(); });
        }
        auto* column = new QVBoxLayout(&window);
        column->addWidget(view);
        column->addStretch(1);
        window.resize(400, 300);
        window.show();
        // The layout has to run before a test asks for a tile's rectangle, or the positions would
        // not be the shown ones.
        QApplication::processEvents();
    }
    QPoint centreOf(int row) const { return view->visualRect(tiles->index(row)).center(); }
    // The drag enters and moves to `at`: whether a drop there would be taken.
    bool over(const QMimeData& data, QPoint at)
    {
        QDragEnterEvent enter(at, Qt::MoveAction, &data, Qt::LeftButton, Qt::NoModifier);
        QApplication::sendEvent(view->viewport(), &enter);
        QDragMoveEvent move(at, Qt::MoveAction, &data, Qt::LeftButton, Qt::NoModifier);
        QApplication::sendEvent(view->viewport(), &move);
        // repaint() paints at once, so `looks` is up to date when this returns.
        view->viewport()->repaint();
        return enter.isAccepted() && move.isAccepted();
    }
    bool drop(const QMimeData& data, QPoint at)
    {
        QDropEvent drop(QPointF(at), Qt::MoveAction, &data, Qt::LeftButton, Qt::NoModifier);
        QApplication::sendEvent(view->viewport(), &drop);
        // Runs whatever the drop queued before the repaint, so that `moves` and `looks` show its
        // outcome.
        QApplication::processEvents();
        view->viewport()->repaint();
        return drop.isAccepted();
    }

    QWidget window;
    FileTiles<Tile>* tiles = nullptr;
    FileTileView* view = nullptr;
    ReorderDrag* reorder = nullptr;
    QList<std::pair<int, int>> moves;
    // What each tile was painted as last: carried, targeted.
    QHash<QString, std::pair<bool, bool>> looks;
};

TEST(FileTileReorder, ADragOverATileTargetsItAndItsDropAsksForTheMove)
{
    ReorderedView shown(true);
    ASSERT_TRUE(shown.view->viewport()->acceptDrops());
    // No QDrag is started to take the mime data over, so the test owns it. Row 0 is the tile "a".
    const std::unique_ptr<QMimeData> first(shown.reorder->mark(new QMimeData, 0));
    EXPECT_TRUE(shown.over(*first, shown.centreOf(2)));
    EXPECT_EQ(shown.looks.value(QStringLiteral("c")), std::pair(false, true));
    EXPECT_EQ(shown.looks.value(QStringLiteral("b")), std::pair(false, false));
    // Moved on to another, the first target is painted as before.
    EXPECT_TRUE(shown.over(*first, shown.centreOf(1)));
    EXPECT_EQ(shown.looks.value(QStringLiteral("b")), std::pair(false, true));
    EXPECT_EQ(shown.looks.value(QStringLiteral("c")), std::pair(false, false));
    EXPECT_TRUE(shown.drop(*first, shown.centreOf(1)));
    // Row 0 was carried and dropped on row 1; the earlier pass over row 2 asked for nothing.
    EXPECT_EQ(shown.moves, (QList<std::pair<int, int>>{{0, 1}}));
    EXPECT_EQ(shown.looks.value(QStringLiteral("b")), std::pair(false, false)) << "the target's look stayed after the drop";
}

TEST(FileTileReorder, ADropInAGapOrOfAnythingElseIsRefused)
{
    ReorderedView shown(true);
    // Its data also carries row 0, so only the reorder it came from tells the two apart.
    ReorderDrag another([](int, int) {});
    // The spacing is 10, so five pixels left of the tile at row 1 is the middle of the gap before
    // it.
    const QPoint gap(shown.view->visualRect(shown.tiles->index(1)).left() - 5, shown.centreOf(1).y());
    auto files = std::make_unique<QMimeData>();
    files->setText(QStringLiteral("file:///x/y.png"));
    const struct {
        const char* what;
        std::unique_ptr<QMimeData> data;
        QPoint at;
    } drops[] = {
        {"its own in a gap", std::unique_ptr<QMimeData>(shown.reorder->mark(new QMimeData, 0)), gap},
        {"another reorder's", std::unique_ptr<QMimeData>(another.mark(new QMimeData, 0)), shown.centreOf(2)},
        {"files", std::move(files), shown.centreOf(2)},
    };
    for (const auto& drop : drops) {
        SCOPED_TRACE(drop.what);
        EXPECT_FALSE(shown.over(*drop.data, drop.at));
        // Sent although the drag was refused, so the drop handler has to refuse by itself and not
        // rely on the enter or move before it.
        EXPECT_FALSE(shown.drop(*drop.data, drop.at));
        for (const auto& look : shown.looks) {
            EXPECT_FALSE(look.second) << "a tile was painted as the target";
        }
    }
    EXPECT_TRUE(shown.moves.isEmpty());
}

TEST(FileTileReorder, AViewWithoutAReorderTakesNoDrop)
{
    ReorderedView shown(false);
    // Qt offers no drops to a widget that does not accept them; the events sent directly below go
    // past that flag and must be refused too.
    EXPECT_FALSE(shown.view->viewport()->acceptDrops());
    ReorderDrag any([](int, int) {});
    const std::unique_ptr<QMimeData> data(any.mark(new QMimeData, 0));
    EXPECT_FALSE(shown.over(*data, shown.centreOf(1)));
}

}  // namespace
}  // namespace tolvane
