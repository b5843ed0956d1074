#pragma once

// The record type of every RunStreamSession and how the watch loop makes it: each run event mapped
// into the conversation's StreamEvent, and the loop's own events as StreamEvent's synthetic ones.

#include "features/chat/engine/run_watch_output.h"

#include "features/chat/domain/run_event_mapping.h"
#include "features/chat/domain/stream_event.h"

namespace tolvane {

using RunSessionEvent = StreamEvent;

inline RunWatchOutput<RunSessionEvent> runSessionOutput()
{
    return {
        .map = [](const llm::RunEvent& event) { return mapRunEvent(event); },
        .connectionInterrupted =
            [](const RunWatchException& error) {
                return StreamEvent::connectionInterrupted(*mapStreamFailure(error.failure(), true));
            },
        .marker =
            [](RunWatchMarker marker) {
                switch (marker) {
                case RunWatchMarker::projectionBegin:
                    return StreamEvent::snapshotMarker(SnapshotProjection::begin);
                case RunWatchMarker::runStarted:
                    return StreamEvent::startMarker();
                case RunWatchMarker::projectionCommit:
                    return StreamEvent::snapshotMarker(SnapshotProjection::commit);
                case RunWatchMarker::projectionDiscard:
                    break;
                }
                return StreamEvent::snapshotMarker(SnapshotProjection::discard);
            },
    };
}

} // namespace tolvane
