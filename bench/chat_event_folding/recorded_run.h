#pragma once

// One run as the node agent records it, serialized event by event: mostly text deltas, with
// reasoning, a plan, tool calls, approvals and one terminal event.

#include <string>
#include <vector>

namespace tolvane::bench {

std::vector<std::string> recordedRun(int eventCount);

} // namespace tolvane::bench
