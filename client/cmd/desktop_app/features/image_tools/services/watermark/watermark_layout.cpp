/*
 * Translates between stored placement keys, enum values and anchors, and computes where a mark's
 * top-left corner goes. One table drives it all: parseKey() searches it by key, while specFor()
 * and textOf() search it by position. offsetFor() turns the anchor into pixels one axis at a time
 * and then limits the result to the image.
 */
#include "features/image_tools/services/watermark/watermark_layout.h"

#include <algorithm>
#include <array>

namespace tolvane {

namespace {

struct Row {
    WatermarkPosition position;
    const char* member;
    const char* key;
    int horizontal;
    int vertical;
};

// The tile row has the centre's anchor, so offsetFor() would centre a single mark for it;
// renderers must handle tiling before calling.
constexpr std::array<Row, 10> kTable = {{
    {WatermarkPosition::center, "center", "center", 0, 0},
    {WatermarkPosition::topLeft, "topLeft", "top_left", -1, -1},
    {WatermarkPosition::topCenter, "topCenter", "top_center", 0, -1},
    {WatermarkPosition::topRight, "topRight", "top_right", 1, -1},
    {WatermarkPosition::middleLeft, "middleLeft", "middle_left", -1, 0},
    {WatermarkPosition::middleRight, "middleRight", "middle_right", 1, 0},
    {WatermarkPosition::bottomLeft, "bottomLeft", "bottom_left", -1, 1},
    {WatermarkPosition::bottomCenter, "bottomCenter", "bottom_center", 0, 1},
    {WatermarkPosition::bottomRight, "bottomRight", "bottom_right", 1, 1},
    {WatermarkPosition::tile, "tile", "tile", 0, 0},
}};

const Row& rowOf(WatermarkPosition position)
{
    for (const Row& row : kTable) {
        if (row.position == position) {
            return row;
        }
    }
    // Index 8 is the bottomRight row, the same fallback as in parseKey(); reordering the table
    // would change it.
    return kTable[8];
}

}  // namespace

WatermarkPosition WatermarkLayout::parseKey(const QString& key)
{
    for (const Row& row : kTable) {
        if (key == QLatin1String(row.key)) {
            return row.position;
        }
    }
    return WatermarkPosition::bottomRight;
}

WatermarkPositionSpec WatermarkLayout::specFor(WatermarkPosition position)
{
    const Row& row = rowOf(position);
    return {QString::fromLatin1(row.key), row.horizontal, row.vertical};
}

QString WatermarkLayout::textOf(WatermarkPosition position)
{
    return QStringLiteral("WatermarkPosition.") + QLatin1String(rowOf(position).member);
}

WatermarkOffset WatermarkLayout::offsetFor(int imageWidth, int imageHeight, int markWidth, int markHeight,
                                           int marginX, int marginY, WatermarkPosition position)
{
    const WatermarkPositionSpec spec = specFor(position);
    // The margin has no effect on a centred axis.
    const auto place = [](int anchor, int image, int mark, int margin) {
        if (anchor < 0) {
            return margin;
        }
        if (anchor == 0) {
            return (image - mark) / 2;  // C++ division truncates toward zero
        }
        return image - mark - margin;
    };
    const int x = place(spec.horizontal, imageWidth, markWidth, marginX);
    const int y = place(spec.vertical, imageHeight, markHeight, marginY);
    // On a width of 1000, a mark of 100 at the right with margin 20 lands at 880; margin 950 would
    // give -50, which becomes 0. A mark wider than the image has an upper limit of 0, so it starts
    // at the left edge.
    return {std::clamp(x, 0, std::max(0, std::min(imageWidth - markWidth, imageWidth))),
            std::clamp(y, 0, std::max(0, std::min(imageHeight - markHeight, imageHeight)))};
}

QPointF positionToAlignment(const QString& key)
{
    const WatermarkPositionSpec spec = WatermarkLayout::specFor(WatermarkLayout::parseKey(key));
    return {double(spec.horizontal), double(spec.vertical)};
}

}  // namespace tolvane
