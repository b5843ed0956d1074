#pragma once

#include "internal/update/deadline.h"
#include "internal/update/error.h"
#include "stdio_handoff.h"

#include <string>
#include <vector>

namespace updater {

inline constexpr const char* kUpdaterVersion = "1.0.11";

// What a test build of the updater may shorten; the shipped program uses the defaults.
struct RunSettings {
    Clock::duration handoffTimeout = kHandoffTimeout;
};

// Runs one command (arguments after the program name) and returns the exit code, 0 or 1.
int runUpdater(const std::vector<std::string>& args, const RunSettings& settings = {});

Status runOnlineCommand(const std::string& command, const std::vector<std::string>& args, const RunSettings& settings);

} // namespace updater
