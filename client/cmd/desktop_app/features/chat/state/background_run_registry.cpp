/*
 * Keeps the background runs by thread id, changing a copy of the map and publishing that.
 */
#include "features/chat/state/background_run_registry.h"

namespace tolvane {

void BackgroundRunRegistry::track(const BackgroundRunBinding& binding)
{
    if (binding.projectId.isEmpty() || binding.threadId.isEmpty() || binding.runId.isEmpty())
        return;
    auto next = state();
    next.insert(binding.threadId, binding);
    setState(next);
}

void BackgroundRunRegistry::remove(const QString& threadId, const QString& runId)
{
    // A newer run may hold the thread: with r2 tracked, removing r1 changes nothing.
    const auto found = state().constFind(threadId);
    if (found == state().constEnd() || found->runId != runId)
        return;
    auto next = state();
    next.remove(threadId);
    setState(next);
}

} // namespace tolvane
