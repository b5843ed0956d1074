#pragma once

// The four theme builders: seed colour in, complete theme data out, a new value on every call.

#include "core/theme/theme_data.h"

namespace tolvane {

ThemeData buildAiCoreDarkTheme(QRgb seed);
ThemeData buildAiCoreLightTheme(QRgb seed);
ThemeData buildMinimalDarkTheme(QRgb seed);
ThemeData buildMinimalLightTheme(QRgb seed);

}  // namespace tolvane
