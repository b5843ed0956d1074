/*
 * Plain arithmetic on sizes, with no pixels touched. stitchTargetOf gives the common width or
 * height to resize to, and stitchLayout then places the resulting sizes; positions follow the
 * order of the input, which lets a caller match them by index.
 */
#include "features/image_tools/services/stitch/stitch_geometry.h"

#include <algorithm>
#include <cmath>

namespace tolvane {

StitchLayout stitchLayout(const QList<QSize>& sizes, StitchDirection direction, int columns, int spacing)
{
    StitchLayout layout;
    const int n = int(sizes.size());
    // Without this return a row of nothing would get a negative width, since n - 1 is -1.
    if (n == 0) {
        return layout;
    }
    int sumW = 0, sumH = 0, maxW = 0, maxH = 0;
    for (const QSize& size : sizes) {
        sumW += size.width();
        sumH += size.height();
        maxW = std::max(maxW, size.width());
        maxH = std::max(maxH, size.height());
    }
    switch (direction) {
    case StitchDirection::horizontal: {
        layout.canvas = QSize(sumW + spacing * (n - 1), maxH);
        int x = 0;
        for (const QSize& size : sizes) {
            layout.positions.append(QPoint(x, (maxH - size.height()) / 2));
            // The step after the last picture adds a gap too, but x is not used for the canvas
            // width, which counts n - 1 gaps.
            x += size.width() + spacing;
        }
        break;
    }
    case StitchDirection::vertical: {
        layout.canvas = QSize(maxW, sumH + spacing * (n - 1));
        int y = 0;
        for (const QSize& size : sizes) {
            layout.positions.append(QPoint((maxW - size.width()) / 2, y));
            y += size.height() + spacing;
        }
        break;
    }
    case StitchDirection::grid: {
        // At least one column, so the divisions below never divide by zero. Rows round up: 5
        // pictures in 2 columns give (5 + 1) / 2 = 3, and k = 4 lands in column 0, row 2.
        const int c = std::max(1, columns);
        const int rows = (n + c - 1) / c;
        layout.canvas = QSize(c * maxW + spacing * (c - 1), rows * maxH + spacing * (rows - 1));
        for (int k = 0; k < n; ++k) {
            layout.positions.append(QPoint((maxW + spacing) * (k % c), (maxH + spacing) * (k / c)));
        }
        break;
    }
    }
    return layout;
}

std::optional<int> stitchTargetOf(const QString& mode, QList<int> values)
{
    if (values.isEmpty()) {
        return std::nullopt;
    }
    // `values` is a copy, so sorting leaves the caller's list in its order.
    std::sort(values.begin(), values.end());
    if (mode == QLatin1String("min")) {
        return values.first();
    }
    if (mode == QLatin1String("max")) {
        return values.last();
    }
    if (mode == QLatin1String("avg")) {
        // Summing in double keeps the fraction for rounding: 100 and 101 average 100.5 and give
        // 101.
        double sum = 0;
        for (int v : values) {
            sum += v;
        }
        return int(std::lround(sum / values.size()));
    }
    return std::nullopt;
}

}  // namespace tolvane
