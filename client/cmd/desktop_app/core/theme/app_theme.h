#pragma once

#include "core/theme/app_theme_family.h"
#include "core/theme/theme_data.h"

namespace tolvane {

// The seed colour passed to the theme builders; nothing changes it and it is not stored.
constexpr QRgb defaultThemeSeedColor = 0xFF3B82F6;

struct AppTheme {
    static ThemeData lightThemeFor(AppThemeFamily family, QRgb seed);
    static ThemeData darkThemeFor(AppThemeFamily family, QRgb seed);
};

}  // namespace tolvane
