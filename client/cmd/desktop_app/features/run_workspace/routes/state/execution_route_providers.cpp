/*
 * Derives the route authority from the run list, the run id and the active space revision, and
 * builds a controller for it with the gateway, poll policy, transport and run inputs. What decides
 * the authority is watched, so a change rebuilds whatever depends on it. The gateway, policy,
 * transport and run notifiers are only read when the controller is built, and it hears later
 * changes of the last two through its follow calls. The state provider at the end looks up the
 * controller of whichever authority is current.
 */
#include "features/run_workspace/routes/state/execution_route_providers.h"

#include "core/connection/recovery/connection_providers.h"
#include "core/state/ref.h"
#include "core/workspace/active_space_providers.h"
#include "features/run_workspace/routes/data/execution_route_grpc_gateway.h"

namespace tolvane {

const Provider<std::optional<ExecutionRouteAuthority>> currentExecutionRouteAuthorityProvider{
    "currentExecutionRouteAuthorityProvider",
    [](Ref& ref) {
        const std::optional<QString>& runId = ref.watch(executionRouteRunIdInputProvider);
        // A missing run id and one of blanks only both arrive as an empty string, while " r1 "
        // arrives as "r1".
        return selectExecutionRouteAuthority(ref.watch(executionRouteRunListAuthorityInputProvider),
                                             runId ? runId->trimmed() : QString(),
                                             ref.watch(activeSpaceRevisionProvider));
    },
    {&executionRouteRunListAuthorityInputProvider, &executionRouteRunIdInputProvider, &activeSpaceRevisionProvider}};

const Provider<ExecutionRoutePollPolicy> executionRoutePollPolicyProvider{
    "executionRoutePollPolicyProvider", [](Ref&) { return ExecutionRoutePollPolicy{}; }};

const Provider<std::shared_ptr<ExecutionRouteGateway>> executionRouteGatewayProvider{
    "executionRouteGatewayProvider",
    [](Ref& ref) -> std::shared_ptr<ExecutionRouteGateway> {
        return std::make_shared<ExecutionRouteGrpcGateway>(*ref.read(nodeAgentConnectorProvider));
    },
    {&nodeAgentConnectorProvider}};

const NotifierProvider<ExecutionRouteTransport> executionRouteTransportProvider{
    "executionRouteTransportProvider",
    [](Ref& ref) {
        ConnectionNotifier& connection = ref.read(connectionNotifierProvider);
        // Seeded with the present status, because the connection below passes on only later
        // changes.
        auto status = std::make_unique<ExecutionRouteTransport>(connection.state().status);
        // The holder is the context object, so Qt drops this connection when the holder is
        // destroyed and the lambda cannot reach a dead target.
        QObject::connect(&connection, &NotifierBase::changed, status.get(),
                         [target = status.get(), source = &connection] { target->setState(source->state().status); });
        return status;
    },
    {&connectionNotifierProvider}};

const NotifierProviderFamily<ExecutionRouteController, ExecutionRouteAuthority> executionRouteControllerProvider{
    "executionRouteControllerProvider",
    [](Ref& ref, const ExecutionRouteAuthority& authority) {
        // Watching the authority disposes this controller when it changes.
        const std::optional<ExecutionRouteAuthority> current = ref.watch(currentExecutionRouteAuthorityProvider);
        // The family can be asked for an authority that is not the current one; the last argument
        // is then false and stays so for the controller's whole life.
        auto controller = std::make_unique<ExecutionRouteController>(authority, ref.read(executionRouteGatewayProvider),
            ref.read(executionRoutePollPolicyProvider), current && *current == authority);
        // The sources are attached before start, so the controller already follows them when its
        // first read is queued.
        controller->followTransport(ref.read(executionRouteTransportProvider));
        controller->followRunActivity(ref.read(executionRouteRunIsActiveInputProvider));
        controller->followRunSignals(ref.read(executionRouteRunSignalInputProvider));
        // A raw pointer is captured because ownership leaves with the return value below.
        ref.onDispose([raw = controller.get()] { raw->dispose(); });
        controller->start();
        return controller;
    },
    {&currentExecutionRouteAuthorityProvider, &executionRouteGatewayProvider, &executionRoutePollPolicyProvider,
     &executionRouteTransportProvider, &executionRouteRunIsActiveInputProvider, &executionRouteRunSignalInputProvider}};

const Provider<std::optional<ExecutionRouteViewState>> currentExecutionRouteStateProvider{
    "currentExecutionRouteStateProvider",
    [](Ref& ref) -> std::optional<ExecutionRouteViewState> {
        const std::optional<ExecutionRouteAuthority> authority = ref.watch(currentExecutionRouteAuthorityProvider);
        if (!authority) {
            return std::nullopt;
        }
        return ref.watch(executionRouteControllerProvider(*authority));
    },
    {&currentExecutionRouteAuthorityProvider, &executionRouteControllerProvider}};

}  // namespace tolvane
