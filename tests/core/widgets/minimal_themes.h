#pragma once

// The minimal family's light and dark themes at the default seed, as the widget suites show them.

#include "core/theme/app_theme.h"

namespace tolvane::test {

inline ThemeData lightTheme()
{
    return AppTheme::lightThemeFor(AppThemeFamily::minimal, defaultThemeSeedColor);
}

inline ThemeData darkTheme()
{
    return AppTheme::darkThemeFor(AppThemeFamily::minimal, defaultThemeSeedColor);
}

} // namespace tolvane::test
