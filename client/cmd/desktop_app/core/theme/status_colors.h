#pragma once

// Fixed status colour families with their palette shades; they do not follow the theme.

#include <QColor>

namespace tolvane {

struct StatusColors {
    static constexpr QRgb success = 0xFF4CAF50;  // green 500
    static constexpr QRgb error = 0xFFF44336;    // red 500
    static constexpr QRgb warning = 0xFFFF9800;  // orange 500
    static constexpr QRgb neutral = 0xFF9E9E9E;  // grey 500

    // The family is chosen by comparing the base with success, error and warning in that order,
    // any other base uses grey; levels 50, 100 … 400, 600 … 900; any other level gives grey 500.
    static QColor shade(QRgb base, int level);
};

}  // namespace tolvane
