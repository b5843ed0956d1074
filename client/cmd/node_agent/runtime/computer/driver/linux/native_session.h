#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "runtime/computer/driver/linux/accessibility.h"
#include "runtime/computer/driver/linux/native_status.h"
#include "runtime/computer/driver/linux/process_lookup.h"
#include "runtime/computer/driver/linux/x_display.h"

// The desktop session below the Linux environment: one application process, its accessibility
// snapshot, the record of the last captured window and the mouse buttons held for it.
namespace computer::linux_desktop {

// One observed element; texts are empty when unknown or too long to keep.
struct ElementRecord {
    int parent = -1;
    bool enabled = false;
    bool focused = false;
    uint32_t actions = 0; // ActionBit values
    std::string role;
    std::string name;
    std::string value;
};

struct ScreenPoint {
    double x = 0;
    double y = 0;
};

struct NativeSession {
    ProcessIdentity process;
    std::unique_ptr<XDisplay> display;
    AccessibleRef root;

    // The snapshot: entry i of `refs` is the element of `elements[i]`; parents come first.
    std::vector<AccessibleRef> refs;
    std::vector<ElementRecord> elements;
    bool truncated = false;

    // Set by a capture, reset by every walk: what pointer input is aimed at.
    WindowId captureWindow = 0;
    WindowBounds captureBounds;

    uint32_t pressed = 0; // held buttons, 1 << button number
    ScreenPoint lastPoint;
    uint32_t pointerFlags = 0;
};

// Binds a session to the one running process whose executable is named `identity`.
std::unique_ptr<NativeSession> openSession(const std::string& identity, NativeStatus& status);

// Drops the snapshot and the capture record.
void clearSnapshot(NativeSession& session);

// Gone when the X server went away or the process ended; Permission when there is no display or
// accessibility bus.
NativeStatus aliveStatus(const NativeSession& session);

} // namespace computer::linux_desktop
