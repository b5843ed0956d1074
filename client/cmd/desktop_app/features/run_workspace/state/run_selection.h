#pragma once

// Which run of a thread the run workspace follows, and whether that run is worth watching.
//
//   std::optional<QString> current = active ? active : selectCurrentRunId(runs);
//   if (shouldStartRunWatch(active, runById(runs, current), current)) watch(*current);

#include "features/chat/domain/run_info.h"

#include <QString>

#include <optional>
#include <vector>

namespace tolvane {

// The first run that is running, pending or waiting for the user, in the node agent's order.
std::optional<RunInfo> selectResumableRun(const std::vector<RunInfo>& runs);
// The first resumable run, else the first run whatever its status; none for an empty list.
std::optional<QString> selectCurrentRunId(const std::vector<RunInfo>& runs);
// False for no run and for the ended statuses; an unknown status is still watched.
bool shouldWatchRun(const std::optional<RunInfo>& run);
bool shouldStartRunWatch(const std::optional<QString>& activeExecutionRunId, const std::optional<RunInfo>& run,
                         const std::optional<QString>& currentRunId);
// The first run with the id, if any.
std::optional<RunInfo> runById(const std::vector<RunInfo>& runs, const std::optional<QString>& runId);

} // namespace tolvane
