#pragma once

class QWidget;

namespace tolvane {

// Makes a full page paint the theme's surface (the window colour of the theme's palette), now and
// on every theme change, instead of showing the platform's window grey behind it. The page is told
// the colour itself: under the theme's style sheet a widget no longer inherits its parent's palette.
void fillWithThemeSurface(QWidget* page);

}  // namespace tolvane
