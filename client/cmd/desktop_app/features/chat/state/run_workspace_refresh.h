#pragma once

// Reloading what the run workspace shows of the current run, and the policy that keeps a stream
// of run events from reloading it on every delta.
//
//   RunWorkspaceRefreshPolicy policy;                 // one per message list
//   policy.refreshForEvent(generation, event);        // after the event is merged
//   refreshRunWorkspace(container);                   // after a run was consumed or resumed
//
// Every provider of the run's workspace watches the refresh generation, so one bump reloads them
// all (each when next read) and a caller needs only the holder, not the container.

#include "features/chat/domain/stream_event.h"

#include "core/state/notifier.h"
#include "core/state/provider.h"

#include <QtGlobal>

#include <optional>

namespace tolvane {

class ProviderContainer;

using RunWorkspaceGeneration = StateHolder<quint64>;

extern const NotifierProvider<RunWorkspaceGeneration> runWorkspaceGenerationProvider;

void refreshRunWorkspace(RunWorkspaceGeneration& generation);
void refreshRunWorkspace(ProviderContainer& scope);

// The event changes what the workspace shows and cannot wait: a commit, an approval or question
// raised, a terminal phase.
bool requiresImmediateRunWorkspaceRefresh(const StreamEvent& event);
// The event changes what the workspace shows at all (plain text and reasoning deltas do not).
bool changesRunWorkspace(const StreamEvent& event);

class RunWorkspaceRefreshPolicy {
public:
    static constexpr qint64 kMinIntervalMs = 1200;

    explicit RunWorkspaceRefreshPolicy(qint64 minIntervalMs = kMinIntervalMs) : minIntervalMs_(minIntervalMs) {}

    // Whether the event calls for a refresh now; a throttled one is dropped, not deferred.
    bool takeRefresh(const StreamEvent& event);
    void refreshForEvent(RunWorkspaceGeneration& generation, const StreamEvent& event);

private:
    qint64 minIntervalMs_;
    std::optional<qint64> lastRefreshAtMs_;
};

} // namespace tolvane
