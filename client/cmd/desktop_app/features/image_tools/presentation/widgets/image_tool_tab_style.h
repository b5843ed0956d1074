#pragma once

// The image tools' tab bar look (effects, QR code): flat tabs in the muted text colour with a
// 10 × 16 point padding, the selected one in the primary colour over a 3-point underline. Pages
// set it from their own theme watch, next to their tab icons.
//
//   watchTheme(tabs, [tabs] { tabs->setStyleSheet(imageToolTabStyleSheet(themeOf(tabs).colorScheme)); });

#include <QString>

namespace tolvane {

struct ColorScheme;

QString imageToolTabStyleSheet(const ColorScheme& scheme);

}  // namespace tolvane
