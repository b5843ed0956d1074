/*
 * Checks that a page grid makes its tile widgets lazily and lays them out in rows. A fixture
 * counts how often the build callback runs for a page, and the tests resize or scroll the grid and
 * then compare tile geometry and counts. They process Qt's events between a change and the checks,
 * so that layout work put off until then is done.
 */
#include "features/document_tools/presentation/widgets/page_tile_grid.h"

#include <QApplication>
#include <QScrollBar>

#include <gtest/gtest.h>

#include <map>

namespace tolvane::test {
namespace {

using document_tools::PageTileGrid;

constexpr QSize kTile(120, 160);

struct GridFixture {
    explicit GridFixture(int count)
        : grid(count, kTile, [this](int page) {
              ++builds[page];
              return new QWidget;
          })
    {
        grid.resize(600, 500);
        grid.show();
        QApplication::processEvents();
    }
    // Declared ahead of the grid because the build callback writes to it: it exists before the
    // grid is constructed and outlives it.
    std::map<int, int> builds;
    PageTileGrid grid;
};

TEST(PageTileGridTest, BuildsOnlyTheRowsInViewAndEachTileOnce)
{
    GridFixture f(1000);
    const int columns = f.grid.columnCount();
    // n tiles need n * 120 + (n - 1) * 12 px between the margins, hence the one spacing added: a
    // 580 px viewport gives (580 - 32 + 12) / 132 = 4.
    EXPECT_EQ(columns, (f.grid.viewport()->width() - 2 * PageTileGrid::kMargin + PageTileGrid::kSpacing) / (120 + 12));
    const int rows = (1000 + columns - 1) / columns;
    EXPECT_EQ(f.grid.widget()->height(), 32 + rows * 160 + (rows - 1) * 12);
    // 500 px of view shows three rows; one spare row below.
    EXPECT_GT(f.grid.builtCount(), 0);
    EXPECT_LE(f.grid.builtCount(), 5 * columns);
    EXPECT_EQ(f.grid.tileOf(1)->geometry(), QRect(16, 16, 120, 160));
    EXPECT_EQ(f.grid.tileOf(columns + 2)->geometry(), QRect(16 + 132, 16 + 172, 120, 160));
    EXPECT_EQ(f.grid.tileOf(1000), nullptr);

    f.grid.verticalScrollBar()->setValue(f.grid.verticalScrollBar()->maximum());
    QApplication::processEvents();
    ASSERT_NE(f.grid.tileOf(1000), nullptr);
    EXPECT_TRUE(f.grid.tileOf(1000)->isVisible());
    EXPECT_EQ(f.grid.tileOf(500 + 0), nullptr);  // the rows in between were never in view
    EXPECT_LE(f.grid.builtCount(), 10 * columns);

    f.grid.verticalScrollBar()->setValue(0);
    QApplication::processEvents();
    // Scrolling back to the top must reuse the first tiles, so the count per page stays 1.
    EXPECT_TRUE(std::all_of(f.builds.begin(), f.builds.end(), [](const auto& entry) { return entry.second == 1; }));
}

TEST(PageTileGridTest, AWiderViewReflowsMadeTilesAndFillsTheNewRoom)
{
    GridFixture f(40);
    const int before = f.grid.builtCount();
    f.grid.resize(1100, 900);
    QApplication::processEvents();
    const int columns = f.grid.columnCount();
    EXPECT_GT(columns, 4);
    EXPECT_GT(f.grid.builtCount(), before);
    EXPECT_EQ(f.grid.tileOf(columns + 1)->geometry().topLeft(), QPoint(16, 16 + 172));
}

TEST(PageTileGridTest, AHiddenOrEmptyGridMakesNothing)
{
    int builds = 0;
    PageTileGrid hidden(50, kTile, [&](int) {
        ++builds;
        return new QWidget;
    });
    hidden.resize(600, 500);
    QApplication::processEvents();
    EXPECT_EQ(builds, 0);

    GridFixture empty(0);
    EXPECT_EQ(empty.grid.builtCount(), 0);
    // No rows leaves just the two 16 px margins.
    EXPECT_EQ(empty.grid.widget()->height(), 32);
}

}  // namespace
}  // namespace tolvane::test
