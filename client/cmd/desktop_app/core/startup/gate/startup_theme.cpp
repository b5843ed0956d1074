#include "core/startup/gate/startup_theme.h"

#include "core/theme/app_theme.h"
#include "core/theme/theme_host.h"

#include <QWidget>

namespace tolvane {

void applyStartupTheme(QWidget* page)
{
    // The app's own theme host comes with the root view; until then a page carries a host of its
    // own, so its buttons, texts and surfaces are the design system's, built from the start-up seed.
    const QRgb seed = kStartupSeedColor.rgb();
    new ThemeHost(page, startupPrefersDark() ? AppTheme::darkThemeFor(AppThemeFamily::minimal, seed)
                                             : AppTheme::lightThemeFor(AppThemeFamily::minimal, seed));
    page->setAutoFillBackground(true);
}

}  // namespace tolvane
