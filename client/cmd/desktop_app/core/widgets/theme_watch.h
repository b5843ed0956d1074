#pragma once

#include <QWidget>

#include <functional>

namespace tolvane {

// Runs `apply` when the widget is polished (first shown, fully placed in its window) and whenever
// its palette changes, which is how a theme change reaches every widget of the window.
void watchTheme(QWidget* widget, std::function<void()> apply);

}  // namespace tolvane
