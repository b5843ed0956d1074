#pragma once

// How the app reads a run's sub-agents: the progress line it shows and which actions it offers.

#include "brivanta/facade/llm/runs.pb.h"

#include <QString>

#include <cstdint>
#include <optional>

namespace tolvane {

namespace llm = brivanta::facade::llm;

namespace RunSubAgentRules {

// Completed, failed or cancelled.
bool isFinished(llm::RunSubAgentStatus status);
// A finished sub-agent shows its summary; any other its latest activity, else its summary.
// Nothing means the waiting-for-progress placeholder.
std::optional<QString> progressText(const llm::RunSubAgent& subAgent);
// Known (run and sub-agent ids), not finished, and pending, running or in the background.
bool isActive(const llm::RunSubAgent& subAgent);
bool canInterrupt(const llm::RunSubAgent& subAgent);
// Guidance also needs the run's version as last read, above 0.
bool canGuide(const llm::RunSubAgent& subAgent, std::optional<std::int64_t> knownRunVersion);

} // namespace RunSubAgentRules

} // namespace tolvane
