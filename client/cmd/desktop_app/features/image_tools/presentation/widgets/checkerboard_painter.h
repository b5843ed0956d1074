#pragma once

#include <QRectF>

class QPainter;

namespace tolvane {

// The transparency checkerboard behind previews: 6 × 6 squares from the top-left corner, white
// where column + row is odd and light grey FFBDBDBD where it is even; the last row and column are
// drawn whole (the caller clips).
class CheckerboardPainter {
public:
    static constexpr double kSquare = 6;
    static void paint(QPainter& painter, const QRectF& area);
};

}  // namespace tolvane
