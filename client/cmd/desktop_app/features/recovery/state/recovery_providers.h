#pragma once

// The recovery state as the shell reads it:
//
//   std::optional<RecoveryState> state = container.read(currentRecoveryStateProvider);
//   auto projection = container.read(shellRecoveryProjectionProvider);
//   RecoveryController& controller = container.read(recoveryControllerProvider(*authority));
//
// One controller per authority; a change of the authority disposes the old controller (its late
// results are dropped) and the next read makes a new one. Tests override recoveryGatewayProvider,
// recoveryTransportStatusProvider and the authority's sources.

#include "core/state/notifier.h"
#include "core/state/provider.h"
#include "features/recovery/data/recovery_gateway.h"
#include "features/recovery/domain/recovery_shell_projection.h"
#include "features/recovery/state/recovery_controller.h"

#include <functional>
#include <memory>
#include <optional>

namespace tolvane {

using RecoveryTransportStatus = StateHolder<NodeAgentConnectionStatus>;

extern const Provider<std::optional<RecoveryAuthority>> recoveryAuthorityProvider;
// The node-agent connection status, following connectionNotifierProvider.
extern const NotifierProvider<RecoveryTransportStatus> recoveryTransportStatusProvider;
extern const Provider<std::shared_ptr<RecoveryGateway>> recoveryGatewayProvider;
// Makes a fresh random version-4 UUID in canonical text form at each call.
extern const Provider<std::function<QString()>> recoveryRequestIdProvider;
extern const NotifierProviderFamily<RecoveryController, RecoveryAuthority> recoveryControllerProvider;
// None without an authority; otherwise the state of that authority's controller.
extern const Provider<std::optional<RecoveryState>> currentRecoveryStateProvider;
extern const Provider<std::optional<RecoveryShellProjection>> shellRecoveryProjectionProvider;

}  // namespace tolvane
