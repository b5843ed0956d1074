/*
 * Sends one pointer step at a time into the captured window, after checking that the display still
 * matches what the last capture recorded. postPointerStep turns window fractions into a screen
 * point, runs the gate, validates the step, then presses the modifiers, moves, acts and lifts the
 * modifiers again. The session carries the state between steps: captureWindow and captureBounds
 * must come from an earlier capture, and `pressed` gains a bit on Down and loses it on Up or in
 * releasePointer.
 */
#include "runtime/computer/driver/linux/pointer_gate.h"

#include <cmath>

namespace computer::linux_desktop {
namespace {

using driver::PointerPhase;

constexpr double MaxScrollDelta = 10000;

// Same layout as XDisplay::userInputHeld reads: bit 1 for X button 1, bit 2 for button 2, bit 3
// for button 3.
uint32_t buttonBit(action::Button button)
{
    return 1u << static_cast<unsigned>(button);
}

// The checks that an event could be made at all (bad phases, counts, masks or buttons).
bool eventPossible(const driver::PointerStep& step, action::Button button, uint32_t mask, double dx, double dy)
{
    // Compared as a number so that a value outside the enum is refused too. 15 is the four
    // modifier bits together, 1 + 2 + 4 + 8.
    const auto phase = static_cast<int>(step.phase);
    if (phase < 0 || phase > static_cast<int>(PointerPhase::Scroll) || step.count > 2 || mask > 15)
        return false;
    const bool needsButton = step.phase == PointerPhase::Down || step.phase == PointerPhase::Up
        || step.phase == PointerPhase::Drag;
    if (needsButton && button != action::Button::Left && button != action::Button::Middle
        && button != action::Button::Right)
        return false;
    if (step.phase != PointerPhase::Scroll)
        return true;
    // The limit also caps the loop in post at 10000 / 40 = 250 clicks per axis.
    if (!std::isfinite(dx) || !std::isfinite(dy) || std::fabs(dx) > MaxScrollDelta || std::fabs(dy) > MaxScrollDelta)
        return false;
    // A scroll of 0.4 by 0.4 pixels rounds to no click on either axis and is refused, not reported
    // as sent.
    const auto [vertical, horizontal] = wheelClicks(dx, dy);
    return vertical.count > 0 || horizontal.count > 0;
}

// The gate's live checks, in order; the first that fails decides.
NativeStatus gate(NativeSession& session, const ScreenPoint& point)
{
    // Has to stay first: it answers Permission when there is no display, and the dereference below
    // relies on that.
    if (NativeStatus alive = aliveStatus(session); alive != NativeStatus::Ok)
        return alive;
    XDisplay& display = *session.display;
    if (!display.hasInput())
        return NativeStatus::Permission;
    if (display.focusedProcess() != session.process.pid || session.captureWindow == 0)
        return NativeStatus::Gone;
    // The step's fractions refer to the captured bounds, so a window moved or resized by a single
    // pixel already ends the step.
    WindowBounds front;
    if (display.frontWindow(session.process.pid, front) != session.captureWindow || front != session.captureBounds)
        return NativeStatus::Gone;
    // Being the front window of its process is not enough: another process's window or a popup,
    // which frontWindow skips, may cover the point.
    if (display.windowAt(point.x, point.y) != session.captureWindow)
        return NativeStatus::Gone;
    // The session's own buttons are passed along, so a Drag or Up that follows its own Down is not
    // taken for user input.
    if (display.userInputHeld(session.pressed))
        return NativeStatus::Gone;
    AccessibleRef hit = elementAt(session.root.get(), static_cast<int>(point.x), static_cast<int>(point.y));
    if (!hit)
        return NativeStatus::Gone;
    if (secure(hit.get()))
        return NativeStatus::Permission;
    if (processOf(hit.get()) != session.process.pid)
        return NativeStatus::Gone;
    return NativeStatus::Ok;
}

// Moves first in every phase, so the button events happen at the point and the remaining phases
// are just the move. The button calls stand before `sent` in each condition, so an Up still goes
// out after a failed move.
bool post(XDisplay& display, const driver::PointerStep& step, action::Button button, int x, int y, double dx, double dy)
{
    bool sent = display.moveTo(x, y);
    switch (step.phase) {
    case PointerPhase::Down:
        return display.button(static_cast<int>(button), true) && sent;
    case PointerPhase::Up:
        return display.button(static_cast<int>(button), false) && sent;
    case PointerPhase::Scroll: {
        const auto [vertical, horizontal] = wheelClicks(dx, dy);
        for (const WheelClicks& wheel : {vertical, horizontal})
            for (int i = 0; i < wheel.count; ++i)
                sent = display.button(wheel.button, true) && display.button(wheel.button, false) && sent;
        return sent;
    }
    default:
        return sent;
    }
}

bool canceled(const CancelFlag* cancel)
{
    // A missing flag counts as set, so it never lets an event through.
    return !cancel || cancel->load() != 0;
}

} // namespace

uint32_t modifierMask(const std::vector<action::Key>& keys)
{
    // Other keys add nothing, and a repeated key leaves the mask as it is.
    uint32_t mask = 0;
    for (const action::Key& key : keys) {
        if (key == "CONTROL")
            mask |= 1;
        else if (key == "SHIFT")
            mask |= 2;
        else if (key == "ALT")
            mask |= 4;
        else if (key == "META")
            mask |= 8;
    }
    return mask;
}

std::optional<ScreenPoint> pointerPoint(const WindowBounds& b, double fx, double fy)
{
    if (!std::isfinite(fx) || !std::isfinite(fy) || fx < 0 || fx > 1 || fy < 0 || fy > 1)
        return std::nullopt;
    if (!std::isfinite(b.x) || !std::isfinite(b.y) || !std::isfinite(b.width) || !std::isfinite(b.height)
        || b.width < 1 || b.height < 1)
        return std::nullopt;
    // With a width of 200, fx 0 gives b.x + 0.5, fx 0.25 gives b.x + 50 and fx 1 gives b.x +
    // 199.5. The minimum size of 1 checked above keeps the lower clamp from passing the upper one.
    const ScreenPoint point{b.x + std::min(b.width - 0.5, std::max(b.width * fx, 0.5)),
        b.y + std::min(b.height - 0.5, std::max(b.height * fy, 0.5))};
    if (!std::isfinite(point.x) || !std::isfinite(point.y))
        return std::nullopt;
    return point;
}

std::pair<WheelClicks, WheelClicks> wheelClicks(double dx, double dy)
{
    // Pixels scrolled as whole wheel clicks; any non-zero pixel count is at least one click.
    const auto clicks = [](double delta, int towardsStart, int towardsEnd) {
        const long pixels = std::lround(delta);
        if (pixels == 0)
            return WheelClicks{};
        // Rounds up to whole clicks: 40 pixels make (40 + 39) / 40 = 1 click, 41 make 2, and -41
        // make 2 with the button towards the start.
        const long magnitude = std::labs(pixels);
        return WheelClicks{pixels > 0 ? towardsEnd : towardsStart,
            static_cast<int>((magnitude + PixelsPerWheelClick - 1) / PixelsPerWheelClick)};
    };
    return {clicks(dy, 4, 5), clicks(dx, 6, 7)};
}

NativeStatus postPointerStep(NativeSession& session, const driver::PointerStep& step, action::Button button,
    uint32_t mask, double dx, double dy, const CancelFlag* cancel, bool& attempted)
{
    attempted = false;
    const std::optional<ScreenPoint> point = pointerPoint(session.captureBounds, step.point.x, step.point.y);
    if (!point)
        return NativeStatus::Gone;
    if (canceled(cancel))
        return NativeStatus::Canceled;
    if (NativeStatus checked = gate(session, *point); checked != NativeStatus::Ok)
        return checked;
    if (!eventPossible(step, button, mask, dx, dy))
        return NativeStatus::Unsupported;
    // Asked again because the gate makes many round trips, during which the flag may have been
    // set. After this point the step can no longer be dropped unsent.
    if (canceled(cancel))
        return NativeStatus::Canceled;

    // Recorded before sending: if the press goes out but the step then fails, releasePointer still
    // knows about the button.
    if (step.phase == PointerPhase::Down)
        session.pressed |= buttonBit(button);
    session.lastPoint = *point;
    session.pointerFlags = mask;
    attempted = true;
    XDisplay& display = *session.display;
    // Floor finds the pixel holding the point on negative coordinates too: -0.5 becomes -1, where
    // a cast would give 0.
    const int x = static_cast<int>(std::floor(point->x));
    const int y = static_cast<int>(std::floor(point->y));
    // X input reaches the whole display: modifiers are pressed around the event, not set on it.
    bool sent = display.modifiers(mask, true);
    sent = post(display, step, button, x, y, dx, dy) && sent;
    // Tried even when the event failed, so that no modifier stays down for the whole display.
    sent = display.modifiers(mask, false) && sent;
    if (step.phase == PointerPhase::Up)
        session.pressed &= ~buttonBit(button);
    if (!sent)
        return NativeStatus::Failed;
    // The event itself may have ended the target, for instance by closing it; `attempted` still
    // tells the caller that it was sent.
    return aliveStatus(session);
}

NativeStatus releasePointer(NativeSession* session)
{
    if (!session || session->pressed == 0)
        return NativeStatus::Ok;
    // X buttons are held on the whole display, so they are let go even when the target ended.
    if (!session->display || !session->display->hasInput())
        return NativeStatus::Permission;
    for (action::Button button : {action::Button::Left, action::Button::Middle, action::Button::Right}) {
        if (!(session->pressed & buttonBit(button)))
            continue;
        if (!session->display->button(static_cast<int>(button), false))
            return NativeStatus::Failed;
        // Cleared one by one, so after a failure a repeated call goes on with the buttons that are
        // left.
        session->pressed &= ~buttonBit(button);
    }
    return NativeStatus::Ok;
}

} // namespace computer::linux_desktop
