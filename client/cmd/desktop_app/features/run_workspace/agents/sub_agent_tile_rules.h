#pragma once

// What a sub-agent tile shows and offers: its title, the progress line, the status label, and
// whether it can be interrupted or guided. No widgets here.

#include "features/chat/domain/run_sub_agent.h"

#include <QString>

#include <cstdint>

namespace tolvane::SubAgentTileRules {

// Completed, failed or cancelled.
bool isTerminal(RunSubAgentStatus status);
// The goal, else the role, else the untitled text.
QString title(const RunSubAgent& subAgent);
// A finished sub-agent shows its summary (possibly nothing); any other its latest activity, else
// its summary, else the waiting text.
QString visibleSummary(const RunSubAgent& subAgent);
// Reads the background flag, not the status value "backgrounded".
QString statusLabel(const RunSubAgent& subAgent);
// Known ids, not finished, and pending, running or in the background (by status or flag).
bool isActive(const RunSubAgent& subAgent);
// Guidance also needs the run's version, above 0.
bool canGuide(const RunSubAgent& subAgent, std::int64_t expectedRunVersion);

} // namespace tolvane::SubAgentTileRules
