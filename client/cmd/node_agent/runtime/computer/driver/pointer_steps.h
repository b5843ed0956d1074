#pragma once

#include <vector>

#include "runtime/computer/action/action.h"

namespace computer::driver {

enum class PointerPhase { Move = 0, Down = 1, Up = 2, Drag = 3, Scroll = 4 };

struct PointerStep {
    PointerPhase phase = PointerPhase::Move;
    action::Point point;
    int count = 0; // the click number for down and up steps
};

// The events one pointer action becomes: a move to `at`, then the clicks, the scroll, or the drag
// through its way points in eighths, ending with the button's release at `to`.
std::vector<PointerStep> pointerSteps(action::Kind kind, const action::Pointer& pointer);

} // namespace computer::driver
