/*
 * Chooses a thread's current run from its list and decides whether to watch it. The functions keep
 * no state and take the list's order as given, so the order decides between several candidates.
 */
#include "features/run_workspace/state/run_selection.h"

namespace tolvane {

std::optional<RunInfo> selectResumableRun(const std::vector<RunInfo>& runs)
{
    for (const RunInfo& run : runs) {
        if (run.status == QLatin1String("running") || run.status == QLatin1String("pending")
            || run.status == QLatin1String("waiting_user"))
            return run;
    }
    return std::nullopt;
}

std::optional<QString> selectCurrentRunId(const std::vector<RunInfo>& runs)
{
    // For completed, pending, running the second run is chosen; for completed, failed the first
    // is. The check for an empty list is what permits front() below.
    if (runs.empty())
        return std::nullopt;
    if (const auto resumable = selectResumableRun(runs))
        return resumable->runId;
    return runs.front().runId;
}

bool shouldWatchRun(const std::optional<RunInfo>& run)
{
    if (!run)
        return false;
    static const QStringList ended{QStringLiteral("completed"), QStringLiteral("failed"), QStringLiteral("cancelled"),
                                   QStringLiteral("interrupted")};
    return !ended.contains(run->status);
}

bool shouldStartRunWatch(const std::optional<QString>& activeExecutionRunId, const std::optional<RunInfo>& run,
                         const std::optional<QString>& currentRunId)
{
    if (!currentRunId || currentRunId->isEmpty())
        return false;
    // The executing run is watched even when its record is not in the list yet or still has an
    // ended status. The guard above has ruled out two absent ids comparing equal.
    if (activeExecutionRunId == currentRunId)
        return true;
    return shouldWatchRun(run);
}

std::optional<RunInfo> runById(const std::vector<RunInfo>& runs, const std::optional<QString>& runId)
{
    if (!runId)
        return std::nullopt;
    for (const RunInfo& run : runs) {
        if (run.runId == *runId)
            return run;
    }
    return std::nullopt;
}

} // namespace tolvane
