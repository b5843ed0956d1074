#pragma once

// A drop-down, spin box or slider inside a scrolling page or dialog keeps its value while the
// user scrolls past it with the mouse wheel: without the keyboard focus its wheel events scroll
// the enclosing scroll area instead, and the wheel no longer hands it the focus on the way. With
// the focus (a click or Tab first) the wheel changes its value as usual; outside a scroll area
// nothing changes. The app installs this once, before its window shows:
//
//   installWheelScrollsPastValues();

namespace tolvane {

void installWheelScrollsPastValues();

}  // namespace tolvane
