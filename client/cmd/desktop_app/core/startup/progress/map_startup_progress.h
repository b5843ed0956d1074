#pragma once

#include "core/startup/progress/startup_progress.h"

#include "brivanta/common/startup_progress.pb.h"

#include <stdexcept>

namespace tolvane {

// A report refused by mapStartupProgress; what() is one of the five fixed messages.
class StartupProgressFormatError : public std::invalid_argument {
public:
    using std::invalid_argument::invalid_argument;
};

// Validates a protocol report into the UI model. Throws StartupProgressFormatError with
// "unknown startup state", "invalid startup progress", "unknown startup step",
// "inconsistent startup completion" or "inconsistent parallel startup progress" (checked in
// this order).
StartupProgress mapStartupProgress(const brivanta::common::StartupProgress& report);

}  // namespace tolvane
