/*
 * Picks the theme builder for a family and brightness and hands it the seed unchanged; a family
 * other than aiCore gets the minimal theme.
 */
#include "core/theme/app_theme.h"

#include "core/theme/definitions/theme_builders.h"

namespace tolvane {

ThemeData AppTheme::lightThemeFor(AppThemeFamily family, QRgb seed)
{
    return family == AppThemeFamily::aiCore ? buildAiCoreLightTheme(seed)
                                            : buildMinimalLightTheme(seed);
}

ThemeData AppTheme::darkThemeFor(AppThemeFamily family, QRgb seed)
{
    return family == AppThemeFamily::aiCore ? buildAiCoreDarkTheme(seed)
                                            : buildMinimalDarkTheme(seed);
}

}  // namespace tolvane
