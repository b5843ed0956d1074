#pragma once

// A started, regenerated or resumed run with its event stream: the consumer listens once and
// cancels its subscription to stop watching.

#include "features/chat/engine/event_stream.h"
#include "features/chat/engine/run_session_output.h"

#include <string>

namespace tolvane {

struct RunStreamSession {
    std::string runId;
    EventStream<RunSessionEvent> events;
};

} // namespace tolvane
