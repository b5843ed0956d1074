#pragma once

// What the run watch loop delivers, as the consumer's record: the mapping of a run event and the
// loop's own events (a connection interruption, and the markers around a snapshot replay). The
// loop decides order, terminal events and snapshot rules from the protocol events themselves, so
// any record type can ride on it.

#include "features/chat/engine/run_watch_exception.h"

#include "brivanta/facade/llm/runs.pb.h"

#include <functional>

namespace tolvane {

namespace llm = brivanta::facade::llm;

// The loop's own events around a snapshot replay: begin, the run-start marker, then commit or
// discard.
enum class RunWatchMarker { projectionBegin, runStarted, projectionCommit, projectionDiscard };

template <class T>
struct RunWatchOutput {
    std::function<T(const llm::RunEvent&)> map;
    // Delivered before each reconnection wait, with the failure of the dropped stream.
    std::function<T(const RunWatchException&)> connectionInterrupted;
    std::function<T(RunWatchMarker)> marker;
};

} // namespace tolvane
