#pragma once

#include <atomic>
#include <cstdint>
#include <memory>
#include <vector>

#include <sys/types.h>

// The X display as the Linux environment sees it: top-level windows and their owners, the
// stacking order, the focus, the pointer's state, window pixels and XTest input. Xlib stays
// inside the implementation, so its macros never meet the driver's names.
struct _XDisplay;

namespace computer::linux_desktop {

using WindowId = unsigned long;

// A rectangle in root-window pixels.
struct WindowBounds {
    double x = 0;
    double y = 0;
    double width = 0;
    double height = 0;
    bool operator==(const WindowBounds&) const = default;
};

// 8-bit RGB pixels, row after row.
struct Pixels {
    int width = 0;
    int height = 0;
    std::vector<uint8_t> rgb;
};

class XDisplay {
public:
    // A connection to $DISPLAY, or null when there is none.
    static std::unique_ptr<XDisplay> open();
    ~XDisplay();
    XDisplay(const XDisplay&) = delete;
    XDisplay& operator=(const XDisplay&) = delete;

    // The XTest extension is there, so input can be sent.
    bool hasInput() const { return hasXTest_; }
    // The connection to the X server broke (the server ended). Xlib cannot use it again: every
    // call below fails from then on, and nothing ends the process.
    bool lost() const { return lost_.load(); }

    // The front-most viewable, normal (not override-redirect) top-level window of `pid` with a
    // non-empty size; 0 when there is none.
    WindowId frontWindow(pid_t pid, WindowBounds& bounds);
    // The process owning the top-level window that has the focus; -1 when none can be told.
    pid_t focusedProcess();
    // The front-most viewable top-level window containing the point, skipping fully transparent
    // ones; 0 when none does.
    WindowId windowAt(double x, double y);
    // True when the user holds shift, control, alt or super, or a mouse button that is not in
    // `ownButtons` (the buttons this driver pressed, as 1 << button).
    bool userInputHeld(uint32_t ownButtons);
    // The window's pixels as they are on screen now.
    bool grab(WindowId window, const WindowBounds& bounds, Pixels& out);

    bool moveTo(int x, int y);
    bool button(int number, bool down);
    bool modifiers(uint32_t mask, bool down);

private:
    explicit XDisplay(_XDisplay* display);
    static void markLost(_XDisplay* display, void* self);
    pid_t windowPid(WindowId window);
    std::vector<WindowId> topLevelsFrontToBack();

    _XDisplay* display_;
    bool hasXTest_ = false;
    std::atomic<bool> lost_{false};
};

} // namespace computer::linux_desktop
