#pragma once

#include <QWidget>

#include <functional>

namespace tolvane {

// Runs `apply` when the widget is polished (first shown, fully placed in its window) and whenever
// its palette or style changes, which is how a theme change, or a move of the view under the
// theme's host, reaches every widget of the window.
void watchTheme(QWidget* widget, std::function<void()> apply);

}  // namespace tolvane
