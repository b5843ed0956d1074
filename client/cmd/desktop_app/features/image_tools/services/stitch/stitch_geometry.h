#pragma once

// Where the stitch tool puts each picture: the canvas size and every picture's top-left corner
// for a row (centred vertically), a column (centred horizontally) or a grid of equal cells (each
// picture in its cell's top-left corner; the width always spans all columns). And the common size
// that the "min", "max" and "avg" modes ask for.
//
//   StitchLayout l = stitchLayout({{100, 50}, {100, 80}}, StitchDirection::horizontal, 2, 10);
//   // l.canvas == 210 × 80, l.positions == (0, 15), (110, 0)

#include <QList>
#include <QPoint>
#include <QSize>
#include <QString>

#include <optional>

namespace tolvane {

enum class StitchDirection { horizontal, vertical, grid };

struct StitchLayout {
    QSize canvas;
    QList<QPoint> positions;
};

StitchLayout stitchLayout(const QList<QSize>& sizes, StitchDirection direction, int columns, int spacing);

// The target of one axis: smallest ("min"), largest ("max"), rounded mean ("avg"), else none.
std::optional<int> stitchTargetOf(const QString& mode, QList<int> values);

}  // namespace tolvane
