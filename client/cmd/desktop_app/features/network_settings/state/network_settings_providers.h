#pragma once

// What the LAN console reads of the network settings: the LAN configuration service, the local
// node's LAN configuration and the share-path service. Tests put services on their own channel
// in place of the process-wide instances.
//
//   LanShareNotifier& lan = ref.read(lanShareConfigProvider);
//   const LanSharePathService* paths = ref.read(lanSharePathServiceProvider);

#include "features/lan_share/data/lan_global_config_grpc_service.h"
#include "features/network_settings/data/lan_share_path_service.h"
#include "features/network_settings/state/lan_share_notifier.h"

#include "core/state/provider.h"

namespace tolvane {

extern const Provider<const LanGlobalConfigGrpcService*> lanGlobalConfigServiceProvider;
extern const NotifierProvider<LanShareNotifier> lanShareConfigProvider;
extern const Provider<const LanSharePathService*> lanSharePathServiceProvider;

} // namespace tolvane
