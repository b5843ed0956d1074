#pragma once

// Which of a thread's runs the conversation re-attaches to: a run still worth watching, or the
// first one that is still going.

#include "brivanta/facade/llm/runs.pb.h"

#include <optional>
#include <vector>

namespace tolvane {

// Not completed, failed, cancelled or interrupted.
bool shouldWatchRun(const brivanta::facade::llm::Run& run);
// The first run that is running, pending or waiting for the user.
std::optional<brivanta::facade::llm::Run> selectResumableRun(const std::vector<brivanta::facade::llm::Run>& runs);

} // namespace tolvane
