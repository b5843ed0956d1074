#pragma once

// Work for what nobody sees can wait until it is seen: a page of a stack behind the one in front,
// a part hidden until it has something to say.
//
//   if (isOutOfSight(panel)) {
//       onNextShow(panel, [panel] { panel->rebuild(); });
//       return;
//   }

#include <QWidget>

#include <functional>

namespace tolvane {

// Hidden, in a window that is shown. A widget whose window is not shown (being built, in a test,
// rendered off screen) is not out of sight: it may be drawn or measured at any time.
bool isOutOfSight(const QWidget* widget);

// Runs `run` once, the next time `widget` is shown, unless the widget is gone first.
void onNextShow(QWidget* widget, std::function<void()> run);

}  // namespace tolvane
