#pragma once

// The space policies and the relay endpoints the console reads and switches. The service
// providers hand out the process-wide instances, so a test can put its own in their place; a
// holder's refresh() reads the stored value again and keeps the earlier one in view meanwhile.
//
//   auto& policy = ref.read(p2pSpacePolicyProvider(spaceId));
//   co_await ref.read(p2pSpacePolicyServiceProvider)->setPolicy(changed);
//   policy.refresh();

#include "features/lan_share/data/p2p_policy_grpc_services.h"
#include "features/lan_share/state/reloadable_value_notifier.h"

#include "core/state/provider.h"

namespace tolvane {

extern const Provider<const P2PSpacePolicyGrpcService*> p2pSpacePolicyServiceProvider;
extern const Provider<const SpacePolicyGrpcService*> spacePolicyServiceProvider;
extern const Provider<const P2PEndpointGrpcService*> p2pEndpointServiceProvider;

// Keyed by space id.
extern const NotifierProviderFamily<ReloadableValueNotifier<P2PSpacePolicy>, QString> p2pSpacePolicyProvider;
extern const NotifierProviderFamily<ReloadableValueNotifier<SpaceCapabilityPolicy>, QString> spacePolicyProvider;
// The relay endpoints, disabled ones included.
extern const NotifierProvider<ReloadableValueNotifier<QList<P2PEndpoint>>> p2pRelayEndpointsProvider;

} // namespace tolvane
