#pragma once

// The route state's view of a run watch signal, for whoever feeds the run watch into
// executionRouteRunSignalInputProvider (header only, so the route state needs no chat engine).

#include "features/chat/engine/run_watch_signal.h"
#include "features/run_workspace/routes/state/execution_route_run_inputs.h"

namespace tolvane {

inline ExecutionRouteWatchSignal executionRouteWatchSignalOf(const RunWatchSignal& signal)
{
    ExecutionRouteWatchSignal result;
    result.sequence = signal.sequence;
    result.resynchronized = signal.resynchronized;
    if (signal.routeInvalidation) {
        result.route = ExecutionRouteWatchSignal::Route{signal.routeInvalidation->operationId,
                                                        signal.routeInvalidation->receiptRevision};
    }
    return result;
}

}  // namespace tolvane
