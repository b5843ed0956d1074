#pragma once

// A record for the watch loop's own tests: the run event as the node agent sent it (sequence and
// type intact), or one of the loop's own events.

#include "features/chat/engine/run_watch_output.h"

#include <optional>

namespace tolvane {

struct WatchedRunEvent {
    enum class Kind { runEvent, connectionInterrupted, marker };

    Kind kind = Kind::runEvent;
    llm::RunEvent event;                        // for runEvent
    std::optional<llm::AgentFailure> failure;   // for connectionInterrupted
    RunWatchMarker marker = RunWatchMarker::projectionBegin;   // for marker

    static RunWatchOutput<WatchedRunEvent> output()
    {
        return {
            .map = [](const llm::RunEvent& event) { return WatchedRunEvent{Kind::runEvent, event, {}, {}}; },
            .connectionInterrupted =
                [](const RunWatchException& error) {
                    return WatchedRunEvent{Kind::connectionInterrupted, {}, error.failure(), {}};
                },
            .marker = [](RunWatchMarker marker) { return WatchedRunEvent{Kind::marker, {}, {}, marker}; },
        };
    }
};

} // namespace tolvane
