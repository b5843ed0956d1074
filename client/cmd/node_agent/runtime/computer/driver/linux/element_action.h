#pragma once

#include <string>

#include "runtime/computer/action/action.h"
#include "runtime/computer/driver/linux/native_session.h"

namespace computer::linux_desktop {

// Invokes, sets the text of, or focuses the snapshot's element `index` after re-checking it
// against the live application. `attempted` tells whether the request was sent.
NativeStatus executeElement(NativeSession& session, int index, action::Kind kind, const std::string& value,
    bool& attempted);

} // namespace computer::linux_desktop
