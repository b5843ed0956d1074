#pragma once

#include "internal/update/deadline.h"
#include "internal/update/error.h"

#include <chrono>
#include <string>
#include <vector>

namespace updater {

// Runs a release's health-check program inside its unpacked folder with only PATH in its
// environment; it is killed when the time-out (within the overall deadline) passes.
Status runHealthProgram(const Deadline& deadline, const std::string& folder, const std::string& executable,
                        const std::vector<std::string>& args, std::chrono::milliseconds timeout);

} // namespace updater
