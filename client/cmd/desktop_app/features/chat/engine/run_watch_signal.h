#pragma once

// What the run workspace's light watcher reports per event: which parts of the run changed. The
// signal after a gap carries the sequence the snapshot covered and only `resynchronized`.

#include "features/chat/engine/run_route_invalidation.h"

#include <cstdint>
#include <optional>

namespace tolvane {

struct RunWatchSignal {
    std::int64_t sequence = 0;
    bool workspaceChanged = false;
    bool runCompleted = false;
    bool planRevised = false;
    bool approvalsChanged = false;
    bool guidanceChanged = false;
    bool terminal = false;
    bool resynchronized = false;
    std::optional<RunRouteInvalidation> routeInvalidation;

    static RunWatchSignal of(const llm::RunEvent& event, std::optional<RunRouteInvalidation> routes);
    static RunWatchSignal resynchronizedAt(std::int64_t coveredSequence);
};

} // namespace tolvane
