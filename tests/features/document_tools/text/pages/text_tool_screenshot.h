#pragma once

// A text tool page placed as the app places it, in the light theme, and its screenshot.

#include "core/theme/app_theme.h"
#include "testing/themed_placement/themed_placement.h"

#include <QCoreApplication>

namespace tolvane::testing {

inline bool screenshotPage(QWidget* page, const QSize& size, const QString& fileName)
{
    const ThemeData theme = AppTheme::lightThemeFor(AppThemeFamily::minimal, defaultThemeSeedColor);
    test::ThemedPlacement placed(page, theme);
    placed.view()->window()->resize(size);
    QCoreApplication::processEvents();
    return test::saveTestScreenshot(placed.frame(), fileName);
}

}  // namespace tolvane::testing
