/*
 * Wires the recovery feature into the provider graph. The authority selects a controller, which
 * gets its gateway, id generator and transport status from here; its state is then reduced to a
 * projection for the shell. Values that are watched cause a rebuild when they change, while those
 * that are only read do not. The last argument of a provider lists the providers its function
 * uses, so a new dependency has to be added there too.
 */
#include "features/recovery/state/recovery_providers.h"

#include "core/connection/recovery/connection_providers.h"
#include "core/state/ref.h"
#include "features/recovery/data/recovery_grpc_gateway.h"
#include "features/recovery/state/recovery_authority_source.h"
#include "core/workspace/active_space_providers.h"
#include "core/identity/scope/profile_identity_scope.h"

#include <QUuid>

namespace tolvane {

const Provider<std::optional<RecoveryAuthority>> recoveryAuthorityProvider{
    "recoveryAuthorityProvider", [](Ref& ref) { return readRecoveryAuthority(ref); },
    {&profileIdentityScopeProvider, &activeSpaceIdProvider, &activeSpaceRevisionProvider}};

const NotifierProvider<RecoveryTransportStatus> recoveryTransportStatusProvider{
    "recoveryTransportStatusProvider",
    [](Ref& ref) {
        // Read rather than watched: the holder starts with the present status and is then updated
        // in place by the signal, so controllers stay connected to the same object.
        ConnectionNotifier& connection = ref.read(connectionNotifierProvider);
        auto status = std::make_unique<RecoveryTransportStatus>(connection.state().status);
        // The holder is the context object of the connection, so the lambda stops being called
        // once the holder is destroyed and its plain pointer stays valid while in use.
        QObject::connect(&connection, &NotifierBase::changed, status.get(),
                         [target = status.get(), source = &connection] { target->setState(source->state().status); });
        return status;
    },
    {&connectionNotifierProvider}};

const Provider<std::shared_ptr<RecoveryGateway>> recoveryGatewayProvider{
    "recoveryGatewayProvider",
    [](Ref& ref) -> std::shared_ptr<RecoveryGateway> {
        return std::make_shared<RecoveryGrpcGateway>(*ref.read(nodeAgentConnectorProvider));
    },
    {&nodeAgentConnectorProvider}};

const Provider<std::function<QString()>> recoveryRequestIdProvider{
    "recoveryRequestIdProvider",
    [](Ref&) -> std::function<QString()> {
        return [] { return QUuid::createUuid().toString(QUuid::WithoutBraces); };
    }};

const NotifierProviderFamily<RecoveryController, RecoveryAuthority> recoveryControllerProvider{
    "recoveryControllerProvider",
    [](Ref& ref, const RecoveryAuthority& authority) {
        // Watching the authority disposes this controller when it changes.
        const std::optional<RecoveryAuthority> current = ref.watch(recoveryAuthorityProvider);
        // When the requested authority is not the current one, the last argument is false and the
        // controller stays idle: start, reload and requestReadRecovery return without calling the
        // gateway.
        auto controller = std::make_unique<RecoveryController>(authority, ref.read(recoveryGatewayProvider),
            ref.read(recoveryRequestIdProvider), current && *current == authority);
        controller->followTransport(ref.read(recoveryTransportStatusProvider));
        // The hook takes a plain pointer because ownership leaves with the returned unique_ptr.
        ref.onDispose([raw = controller.get()] { raw->dispose(); });
        controller->start();
        return controller;
    },
    {&recoveryAuthorityProvider, &recoveryGatewayProvider, &recoveryRequestIdProvider,
     &recoveryTransportStatusProvider}};

const Provider<std::optional<RecoveryState>> currentRecoveryStateProvider{
    "currentRecoveryStateProvider",
    [](Ref& ref) -> std::optional<RecoveryState> {
        const std::optional<RecoveryAuthority> authority = ref.watch(recoveryAuthorityProvider);
        if (!authority) {
            return std::nullopt;
        }
        // Watching the controller passes on each state it publishes, not only a change of
        // authority.
        return ref.watch(recoveryControllerProvider(*authority));
    },
    {&recoveryAuthorityProvider, &recoveryControllerProvider}};

const Provider<std::optional<RecoveryShellProjection>> shellRecoveryProjectionProvider{
    "shellRecoveryProjectionProvider",
    [](Ref& ref) -> std::optional<RecoveryShellProjection> {
        const std::optional<RecoveryState> state = ref.watch(currentRecoveryStateProvider);
        if (!state) {
            return std::nullopt;
        }
        return projectRecoveryState(*state);
    },
    {&currentRecoveryStateProvider}};

}  // namespace tolvane
