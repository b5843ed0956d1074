#pragma once

// The seed colour the theme suites build their themes from: the app's own default.

#include "core/theme/app_theme.h"

namespace tolvane::test {

inline constexpr QRgb seed = defaultThemeSeedColor;

} // namespace tolvane::test
