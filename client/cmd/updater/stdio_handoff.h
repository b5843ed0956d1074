#pragma once

#include "internal/update/deadline.h"
#include "internal/update/error.h"

#include <chrono>

namespace updater {

inline constexpr const char* kHandoffReady = "UPDATER_HANDOFF_READY_V1\n";
inline constexpr const char* kHandoffExit = "UPDATER_HANDOFF_EXIT_V1\n";
inline constexpr const char* kHandoffNoUpdate = "UPDATER_HANDOFF_NO_UPDATE_V1\n";
inline constexpr auto kHandoffTimeout = std::chrono::seconds(30);

// Tells the running UI that the release is ready and waits for its exit confirmation: one line
// of at most 128 bytes read on a separate task, within the time-out and the overall deadline.
Status handOffToUi(const Deadline& deadline, int inFd, int outFd, Clock::duration timeout = kHandoffTimeout);

// Writes everything or returns the error.
Status writeFd(int fd, const std::string& text);

} // namespace updater
