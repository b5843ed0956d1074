/*
 * Turns a status base colour and a palette level into a fixed colour from compile-time shade
 * tables. shade() has tableFor() pick the family, then scans its nine pairs for the level, so the
 * tables need no order.
 */
#include "core/theme/status_colors.h"

#include <array>
#include <utility>

namespace tolvane {

namespace {

using ShadeTable = std::array<std::pair<int, QRgb>, 9>;

constexpr ShadeTable green = {{{50, 0xFFE8F5E9}, {100, 0xFFC8E6C9}, {200, 0xFFA5D6A7},
                               {300, 0xFF81C784}, {400, 0xFF66BB6A}, {600, 0xFF43A047},
                               {700, 0xFF388E3C}, {800, 0xFF2E7D32}, {900, 0xFF1B5E20}}};
constexpr ShadeTable red = {{{50, 0xFFFFEBEE}, {100, 0xFFFFCDD2}, {200, 0xFFEF9A9A},
                             {300, 0xFFE57373}, {400, 0xFFEF5350}, {600, 0xFFE53935},
                             {700, 0xFFD32F2F}, {800, 0xFFC62828}, {900, 0xFFB71C1C}}};
constexpr ShadeTable orange = {{{50, 0xFFFFF3E0}, {100, 0xFFFFE0B2}, {200, 0xFFFFCC80},
                                {300, 0xFFFFB74D}, {400, 0xFFFFA726}, {600, 0xFFFB8C00},
                                {700, 0xFFF57C00}, {800, 0xFFEF6C00}, {900, 0xFFE65100}}};
constexpr ShadeTable grey = {{{50, 0xFFFAFAFA}, {100, 0xFFF5F5F5}, {200, 0xFFEEEEEE},
                              {300, 0xFFE0E0E0}, {400, 0xFFBDBDBD}, {600, 0xFF757575},
                              {700, 0xFF616161}, {800, 0xFF424242}, {900, 0xFF212121}}};

// All 32 bits are compared, alpha included: 0x804CAF50 is not success and lands on grey.
const ShadeTable& tableFor(QRgb base)
{
    if (base == StatusColors::success) {
        return green;
    }
    if (base == StatusColors::error) {
        return red;
    }
    if (base == StatusColors::warning) {
        return orange;
    }
    // StatusColors::neutral has no test of its own and arrives here too.
    return grey;
}

}  // namespace

QColor StatusColors::shade(QRgb base, int level)
{
    // For example, shade(error, 700) fails the success test, takes the red table and returns
    // 0xFFD32F2F at its seventh pair.
    for (const auto& [shadeLevel, value] : tableFor(base)) {
        if (shadeLevel == level) {
            return QColor::fromRgba(value);
        }
    }
    return QColor::fromRgba(neutral);
}

}  // namespace tolvane
