#pragma once

#include "runtime/computer/support/error.h"

// The status codes of the desktop layer below the Linux environment and their errors.
namespace computer::linux_desktop {

enum class NativeStatus : int {
    Ok = 0,
    Permission = 1,  // no display, no accessibility bus or no input extension
    Gone = 2,        // the target is gone or not in the state the request needs
    Unsupported = 3, // a request or argument out of range
    Failed = 4,      // a call into the display or the accessibility bus failed
    Canceled = 5,    // a pointer action's cancel flag was set
};

// A desktop call that failed; the text is the driver's fixed one for this failure class.
extern const Error ErrNativeCall;

// The error the environment reports for a status; none for Ok.
Error nativeError(NativeStatus status);

} // namespace computer::linux_desktop
