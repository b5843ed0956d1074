/*
 * Sorts runs by status in two ways: one check rules out ended runs, the other picks the first
 * unfinished run in list order.
 */
#include "features/chat/state/resumable_run_selection.h"

namespace tolvane {

namespace llm = brivanta::facade::llm;

bool shouldWatchRun(const llm::Run& run)
{
    switch (run.status()) {
    case llm::RUN_STATUS_COMPLETED:
    case llm::RUN_STATUS_FAILED:
    case llm::RUN_STATUS_CANCELLED:
    case llm::RUN_STATUS_INTERRUPTED: return false;
    // A status not listed above counts as worth watching, although the selection below skips it.
    default: return true;
    }
}

std::optional<llm::Run> selectResumableRun(const std::vector<llm::Run>& runs)
{
    for (const llm::Run& run : runs) {
        switch (run.status()) {
        case llm::RUN_STATUS_RUNNING:
        case llm::RUN_STATUS_PENDING:
        case llm::RUN_STATUS_WAITING_USER: return run;
        default: break;
        }
    }
    return std::nullopt;
}

} // namespace tolvane
