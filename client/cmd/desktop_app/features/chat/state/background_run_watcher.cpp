/*
 * Listens from construction on; the callbacks capture this, so the watcher must stay at its
 * address while subscribed.
 */
#include "features/chat/state/background_run_watcher.h"

#include "features/chat/state/background_run_registry.h"

namespace tolvane {

BackgroundRunWatcher::BackgroundRunWatcher(BackgroundRunRegistry& registry, BackgroundRunBinding binding,
    EventStream<RunWatchSignal> watchSignals, std::function<void(const QString&)> refreshProjection)
    : registry_(&registry), binding_(std::move(binding)), refreshProjection_(std::move(refreshProjection))
{
    subscription_ = watchSignals.listen({
        .onEvent = [this](const RunWatchSignal& signal) { onSignal(signal); },
        .onError = [this](std::exception_ptr error) { error_ = error; },
        .onDone = [this] { finished_ = true; },
    });
}

void BackgroundRunWatcher::onSignal(const RunWatchSignal& signal)
{
    if (!signal.terminal || finished_)
        return;
    // Set first, so a signal arriving during the calls below is ignored. The entry leaves the
    // registry before the refresh, so the refreshed lists no longer find this run there.
    finished_ = true;
    if (registry_)
        registry_->remove(binding_.threadId, binding_.runId);
    if (refreshProjection_ && !binding_.projectId.isEmpty())
        refreshProjection_(binding_.projectId);
    subscription_.cancel();
}

} // namespace tolvane
