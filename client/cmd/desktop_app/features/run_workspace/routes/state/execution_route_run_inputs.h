#pragma once

// What the route state reads of the current run, each as a small input of its own: the run-list
// authority and run id follow the run workspace's providers; the run's activity and watch signals
// are fed by the panel's bridge (wiring/run_workspace_sections.h). Tests override any of them.
//
//   container.read(executionRouteRunIsActiveInputProvider).setState(isActive);
//   container.read(executionRouteRunSignalInputProvider).publish(executionRouteWatchSignalOf(signal));
//
// The run list and the run id decide the authority, so a change makes a new controller. Run
// activity and watch signals are followed by the live controller, so they are notifiers it keeps
// listening to rather than values whose change would rebuild it.

#include "core/state/notifier.h"
#include "core/state/provider.h"
#include "features/run_workspace/routes/domain/execution_route_authority.h"

#include <QString>

#include <optional>
#include <string>

namespace tolvane {

// What the controller needs of one run watch signal: its event sequence, whether the watch replaced
// its events by a snapshot, and the route an execution-routes event announced.
struct ExecutionRouteWatchSignal {
    qint64 sequence = 0;
    bool resynchronized = false;
    struct Route {
        std::string operationId;
        qint64 revision = 0;
    };
    std::optional<Route> route;
};

// One published watch signal; equal only to itself, so a repeat of the same signal still counts.
struct ExecutionRouteRunSignal {
    quint64 serial = 0;
    std::optional<ExecutionRouteWatchSignal> signal;

    bool operator==(const ExecutionRouteRunSignal& other) const { return serial == other.serial; }
};

class ExecutionRouteRunSignalFeed : public Notifier<ExecutionRouteRunSignal> {
public:
    void publish(ExecutionRouteWatchSignal signal) { setState({state().serial + 1, std::move(signal)}); }
};

// The run list the current project's runs are read under; none until a project is current.
extern const Provider<std::optional<ExecutionRouteRunListAuthority>> executionRouteRunListAuthorityInputProvider;
// The current run id, or none.
extern const Provider<std::optional<QString>> executionRouteRunIdInputProvider;
// Whether the current run is still active.
extern const NotifierProvider<StateHolder<bool>> executionRouteRunIsActiveInputProvider;
// The current run's watch signals.
extern const NotifierProvider<ExecutionRouteRunSignalFeed> executionRouteRunSignalInputProvider;

}  // namespace tolvane
