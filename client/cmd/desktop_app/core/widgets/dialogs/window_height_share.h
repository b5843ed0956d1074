#pragma once

// A part of a dialog as high as a share of the window it stands over, now and after every resize
// of that window. A height worked out once, as the dialog opens, keeps the window's height of that
// moment: a window made lower afterwards then squeezes the dialog's buttons to a sliver.
//
//   followWindowHeight(content, parent, [](int window) { return int(window * kHeightFactor); });

#include <functional>

class QWidget;

namespace tolvane {

// Sets `part`'s fixed height to `heightFor` of the height of `anchor`'s window, and again each
// time that window is resized, for as long as `part` lives. Without a window, nothing is set.
void followWindowHeight(QWidget* part, const QWidget* anchor, std::function<int(int windowHeight)> heightFor);

}  // namespace tolvane
