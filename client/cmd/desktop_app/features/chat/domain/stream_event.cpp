/*
 * Builds the app's own events, each from a default StreamEvent with just its marks set. Snapshot
 * and start markers keep the phase `init`, so consumers have to check `snapshotProjection` and
 * `runStarted` as well as the phase.
 */
#include "features/chat/domain/stream_event.h"

namespace tolvane {

StreamEvent StreamEvent::routeInvalidation()
{
    StreamEvent event;
    event.phase = StreamPhase::routeInvalidation;
    return event;
}

StreamEvent StreamEvent::snapshotMarker(SnapshotProjection projection)
{
    StreamEvent event;
    event.snapshotProjection = projection;
    return event;
}

StreamEvent StreamEvent::startMarker()
{
    StreamEvent event;
    event.runStarted = true;
    return event;
}

StreamEvent StreamEvent::connectionInterrupted(const AgentFailureInfo& failure)
{
    StreamEvent event;
    event.phase = StreamPhase::connectionInterrupted;
    event.failure = failure;
    return event;
}

} // namespace tolvane
