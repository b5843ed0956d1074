#pragma once

#include <atomic>
#include <cstdint>
#include <optional>
#include <utility>
#include <vector>

#include "runtime/computer/driver/linux/native_session.h"
#include "runtime/computer/driver/pointer_steps.h"

// Pointer input for the Linux environment: every event passes a gate of live checks first, and
// the session remembers the buttons it holds so they can always be let go.
namespace computer::linux_desktop {

using CancelFlag = std::atomic<uint32_t>;

// The modifier mask of an action's keys: "CONTROL" 1, "SHIFT" 2, "ALT" 4, "META" 8.
uint32_t modifierMask(const std::vector<action::Key>& keys);

// A point given as fractions of the window, in screen pixels; a fraction of 0 or 1 lands half a
// pixel inside the edge. Nothing when the inputs are unusable.
std::optional<ScreenPoint> pointerPoint(const WindowBounds& bounds, double fx, double fy);

// A scroll delta in pixels rounded half away from zero, as X wheel clicks.
struct WheelClicks {
    int button = 0; // 4 up, 5 down, 6 left, 7 right; 0 for none
    int count = 0;
    bool operator==(const WheelClicks&) const = default;
};
// The vertical and horizontal clicks of a scroll; both empty when neither delta rounds to a
// non-zero pixel count.
inline constexpr int PixelsPerWheelClick = 40;
std::pair<WheelClicks, WheelClicks> wheelClicks(double dx, double dy);

// One step of a pointer action, gated. `attempted` becomes true right before an event is sent.
NativeStatus postPointerStep(NativeSession& session, const driver::PointerStep& step, action::Button button,
    uint32_t mask, double dx, double dy, const CancelFlag* cancel, bool& attempted);

// Lets go of every button the session holds, at the last point, without the gate.
NativeStatus releasePointer(NativeSession* session);

} // namespace computer::linux_desktop
