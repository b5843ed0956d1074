// Where a partly shown column may end: between children at every depth, never through a text
// line or a box that would fit, and inside a box taller than the room only between its rows.

#include "core/widgets/layout/clean_cut.h"
#include "core/widgets/cards/tinted_box.h"

#include <QLabel>
#include <QWidget>

#include <gtest/gtest.h>

namespace tolvane {
namespace {

// A widget placed by hand at rows top .. top + height - 1 of `parent`.
template <class W = QWidget>
W* placed(QWidget* parent, int top, int height, int left = 0, int width = 200)
{
    W* widget;
    if constexpr (std::is_same_v<W, TintedBox>)
        widget = new TintedBox([](const ThemeData&) { return TintedBox::Look{}; }, parent);
    else
        widget = new W(parent);
    widget->setGeometry(left, top, width, height);
    return widget;
}

TEST(CleanCut, EndsBetweenCardsAndLinesAndCutsOnlyACardTallerThanTheRoom)
{
    // Cards of 100 with gaps of 10; the second holds two lines.
    QWidget column;
    column.resize(200, 400);
    placed<TintedBox>(&column, 0, 100);
    auto* second = placed<TintedBox>(&column, 110, 100);
    placed<QLabel>(second, 10, 30);
    placed<QLabel>(second, 50, 30);
    // Two lines side by side, one taller: only below both.
    auto* row = placed(&column, 220, 60);
    placed<QLabel>(row, 0, 20, 0, 90);
    placed<QLabel>(row, 0, 50, 100, 90);
    // A card below, which the end stays above while it fits under the limit.
    placed<TintedBox>(&column, 290, 300);
    column.resize(200, 600);

    const struct {
        int limit;
        int end;
    } cases[] = {
        {99, 0},     // inside the first card
        {100, 100},  // its bottom edge
        {150, 110},  // not into the second card, which fits
        {209, 110},
        {210, 210},
        {260, 220},  // not through either line of the row
        {280, 280},
        {289, 280},
        {290, 290},
        {500, 290},  // above the last card rather than through it
    };
    for (const auto& c : cases)
        EXPECT_EQ(cleanCutHeight(&column, c.limit), c.end) << "limit " << c.limit;
}

TEST(CleanCut, ACardTallerThanTheRoomIsCutBetweenItsLines)
{
    QWidget column;
    column.resize(200, 320);
    auto* tall = placed<TintedBox>(&column, 0, 300);
    for (int top : {0, 100, 200})
        placed<QLabel>(tall, top, 90);
    EXPECT_EQ(cleanCutHeight(&column, 250), 200);
    EXPECT_EQ(cleanCutHeight(&column, 150), 100);
    EXPECT_EQ(cleanCutHeight(&column, 80), 0);
}

TEST(CleanCut, HiddenChildrenTakeNoPart)
{
    QWidget column;
    column.resize(200, 300);
    placed<TintedBox>(&column, 0, 100);
    placed<TintedBox>(&column, 100, 150)->hide();
    EXPECT_EQ(cleanCutHeight(&column, 200), 100);
    placed<QLabel>(&column, 120, 40);
    EXPECT_EQ(cleanCutHeight(&column, 200), 160);
}

}  // namespace
}  // namespace tolvane
