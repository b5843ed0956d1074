#pragma once

// The execution-route state of the current run, through the provider container:
//
//   std::optional<ExecutionRouteViewState> state = container.read(currentExecutionRouteStateProvider);
//   if (auto authority = container.read(currentExecutionRouteAuthorityProvider))
//       container.read(executionRouteControllerProvider(*authority)).reload();
//
// One controller per authority; a change of the authority disposes the old controller (its late
// results are dropped) and the next read makes a new one. Tests override the gateway, the
// transport and the run inputs (execution_route_run_inputs.h).

#include "core/connection/recovery/node_agent_connection_state.h"
#include "core/state/notifier.h"
#include "core/state/provider.h"
#include "features/run_workspace/routes/data/execution_route_gateway.h"
#include "features/run_workspace/routes/state/execution_route_controller.h"
#include "features/run_workspace/routes/state/execution_route_poll_policy.h"
#include "features/run_workspace/routes/state/execution_route_run_inputs.h"

#include <memory>
#include <optional>

namespace tolvane {

using ExecutionRouteTransport = StateHolder<NodeAgentConnectionStatus>;

extern const Provider<std::optional<ExecutionRouteAuthority>> currentExecutionRouteAuthorityProvider;
extern const Provider<ExecutionRoutePollPolicy> executionRoutePollPolicyProvider;
extern const Provider<std::shared_ptr<ExecutionRouteGateway>> executionRouteGatewayProvider;
// The node-agent connection status, following connectionNotifierProvider.
extern const NotifierProvider<ExecutionRouteTransport> executionRouteTransportProvider;
extern const NotifierProviderFamily<ExecutionRouteController, ExecutionRouteAuthority> executionRouteControllerProvider;
// None without an authority; otherwise the state of that authority's controller.
extern const Provider<std::optional<ExecutionRouteViewState>> currentExecutionRouteStateProvider;

}  // namespace tolvane
