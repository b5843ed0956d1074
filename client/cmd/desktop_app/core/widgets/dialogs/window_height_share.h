#pragma once

// A part of a dialog as high (or as wide) as a share of the window it stands over, now and after
// every resize of that window. A size worked out once, as the dialog opens, keeps the window's
// size of that moment: a window made lower afterwards then squeezes the dialog's buttons to a
// sliver, or cuts the part itself, and one made larger leaves the part as small as it was.
//
//   followWindowHeight(content, parent, [](int window) { return int(window * kHeightFactor); });
//   followWindowHeight(list, parent, [](int window) { return window * 72 / 100 - 80; }, WindowShareBound::minimum);
//   followDialogWidth(body, parent, WindowShareBound::minimum);

#include <functional>

class QWidget;

namespace tolvane {

// How the share holds the part: at exactly that size, or at least that size (the part may grow).
enum class WindowShareBound { fixed, minimum };

// Sets `part`'s height (fixed or minimum, by `bound`) to `heightFor` of the height of `anchor`'s
// window, and again each time that window is resized, for as long as `part` lives. Without a
// window, nothing is set. Following again replaces what the part followed before on that side.
void followWindowHeight(QWidget* part, const QWidget* anchor, std::function<int(int windowHeight)> heightFor,
                        WindowShareBound bound = WindowShareBound::fixed);
// The same for the width, from the width of `anchor`'s window.
void followWindowWidth(QWidget* part, const QWidget* anchor, std::function<int(int windowWidth)> widthFor,
                       WindowShareBound bound = WindowShareBound::fixed);
// As wide as a dialog's content over `anchor`'s window (AppLayoutConstraints::dialogWidthForWindow).
void followDialogWidth(QWidget* part, const QWidget* anchor, WindowShareBound bound = WindowShareBound::fixed);

}  // namespace tolvane
